// The drawing of one frame on the GL at hand (Mesa's software renderer on
// a machine without a GPU): the ground, the cacti and the settings panel at
// 1280 x 720 from the start position, glFinish inside the timing, so that
// the time is the renderer's as well as the program's.
//
// Each iteration draws the frame twice, once through batchDraw (shared
// vertices, only the chunks in view) and once through its plain form
// batchDrawPlain (every segment's two vertices, nothing left out: how the
// batches were drawn before they shared vertices), taking turns so that a
// machine whose load drifts weighs on both alike; the medians are compared.
//
// Counters: plain_ms, the plain drawing's median, and x_plain how many
// times faster the frame is; fps and plain_fps the frames a second each
// gives; lp_threads the renderer's threads (LP_NUM_THREADS, 0 when unset:
// the machine's cores). Run it as
//   LP_NUM_THREADS=2 build/test/bench/mirazhul_bench --benchmark_filter=FrameDrawing
// to see a small machine.
//
// FrameDrawingPaths draws the same frame through the render door's two
// implementations in turn: the fixed-function GL (the window's
// compatibility context) and the shader path (--gl=core: a hidden window of
// its own with a GL 3.2 core context, sharing the first one's buffers).
// Each frame is read back whole inside its time, the same for both.
// Counters: core_ms, the shader path's median, and x_core how many times
// faster the fixed path is (below 1: the shader path is the faster).
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <string>
#include <vector>
#include <GLFW/glfw3.h>

#include "state/clock.h"
#include "app/lifecycle.h"
#include "state/runstate.h"
#include "overlay/panel.h"
#include "render/batch.h"
#include "gl/door.h"

#include "bench_support.h"
#include "benchwindow.h"

namespace {

const int kFrameWidth = 1280, kFrameHeight = 720;

// One frame as the program draws it, through draw, finished.
void drawFrame(void (*draw)(const LineBatch*))
{
    g_lastInput = worldClock();   // the panel fully shown
    clearToSky();
    applyProjection(kFrameWidth, kFrameHeight);
    applyView();
    applyFogDistances();
    draw(&gTerr);
    draw(&gCacti);
    drawSettingsPanel();
    glFinish();
}

// A frame's median time f against another way's o, as the drawing rows
// report it: o in ms, the ratio, both frame rates, the renderer's threads
// and the frame's width.
void reportFrames(benchmark::State& state, const std::string& other, double f, double o)
{
    const char* lp = getenv("LP_NUM_THREADS");
    state.counters[other + "_ms"] = o * 1e3;
    state.counters["x_" + other] = o / f;
    state.counters["fps"] = 1.0 / f;
    state.counters[other + "_fps"] = 1.0 / o;
    state.counters["lp_threads"] = lp ? atof(lp) : 0.0;
    state.counters["fb_width"] = fbWidth;
}

// The bench window's sizes before sizeForFrame, for restoreSize.
struct WindowSize {
    int w, h, fbW, fbH;
};

// Sets the bench window to the frame's size; returns the sizes it had.
WindowSize sizeForFrame(GLFWwindow* window)
{
    WindowSize saved = {0, 0, fbWidth, fbHeight};
    glfwGetWindowSize(window, &saved.w, &saved.h);
    glfwSetWindowSize(window, kFrameWidth, kFrameHeight);
    glfwPollEvents();
    glfwGetFramebufferSize(window, &fbWidth, &fbHeight);
    return saved;
}

// Gives the bench window back the sizes it had, as the other drawing
// benchmarks expect it.
void restoreSize(GLFWwindow* window, WindowSize saved)
{
    glfwSetWindowSize(window, saved.w, saved.h);
    glfwPollEvents();
    fbWidth = saved.fbW;
    fbHeight = saved.fbH;
}

// The fixed GL state, the view from the start position and the meshes of
// render distance radius built and sent to the GL, before any timing.
void prepareScene(float radius)
{
    glViewport(0, 0, kFrameWidth, kFrameHeight);
    setupFixedGlState();
    benchScene(radius);
    camYaw = 0.0f;
    camPitch = 0.0f;
    updateTerrainMesh();
    updateCactusField();
    drawFrame(batchDraw);
}

void BM_FrameDrawing(benchmark::State& state)
{
    GLFWwindow* window = benchWindow();
    if (!window) {
        state.SkipWithError("no display: set DISPLAY to measure drawing");
        return;
    }
    WindowSize saved = sizeForFrame(window);
    prepareScene((float)state.range(0));
    drawFrame(batchDrawPlain);
    std::vector<double> fast, plain;
    for (auto _ : state) {
        plain.push_back(secondsOf([] { drawFrame(batchDrawPlain); }));
        double t = secondsOf([] { drawFrame(batchDraw); });
        fast.push_back(t);
        state.SetIterationTime(t);
    }
    reportFrames(state, "plain", medianOf(fast), medianOf(plain));
    state.counters["segments"] = (gTerr.indices + gCacti.indices) / 2;
    restoreSize(window, saved);
}
BENCHMARK(BM_FrameDrawing)->Arg(40)->Arg(128)->Arg(300)->Unit(benchmark::kMillisecond)
    ->UseManualTime()->MinTime(3.0);

// One frame drawn and read back whole: the frame is then done in either
// context (in a core context Mesa's renderer may still be drawing after
// glFinish and a read of one pixel have returned).
void drawFrameRead()
{
    static std::vector<unsigned char> frame((size_t)kFrameWidth * kFrameHeight * 3);
    drawFrame(batchDraw);
    gdPixelStorei(GD_PACK_ALIGNMENT, 1);
    gdReadPixels(0, 0, kFrameWidth, kFrameHeight, GD_RGB, GD_UNSIGNED_BYTE, frame.data());
}

// A hidden window of the frame's size with a GL 3.2 core context that shares
// the bench window's objects; null when the GL gives none.
GLFWwindow* coreWindow(GLFWwindow* share)
{
    glfwDefaultWindowHints();
    glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 2);
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
    glfwWindowHint(GLFW_OPENGL_FORWARD_COMPAT, GLFW_TRUE);
    GLFWwindow* w = glfwCreateWindow(kFrameWidth, kFrameHeight, "mirazhul core", nullptr, share);
    glfwDefaultWindowHints();
    return w;
}

void BM_FrameDrawingPaths(benchmark::State& state)
{
    GLFWwindow* window = benchWindow();
    if (!window) {
        state.SkipWithError("no display: set DISPLAY to measure drawing");
        return;
    }
    GLFWwindow* core = coreWindow(window);
    if (!core) {
        state.SkipWithError("the GL gives no 3.2 core context");
        return;
    }
    WindowSize saved = sizeForFrame(window);
    std::string reason;
    glfwMakeContextCurrent(core);
    bool shader = gdUseShader(&reason);
    if (shader) {
        gdViewport(0, 0, kFrameWidth, kFrameHeight);
        setupFixedGlState();
    }
    gdUseFixed();
    glfwMakeContextCurrent(window);
    if (!shader) {
        glfwDestroyWindow(core);
        restoreSize(window, saved);
        state.SkipWithError(("no shader path: " + reason).c_str());
        return;
    }
    prepareScene((float)state.range(0));
    std::vector<double> fixedTimes, coreTimes;
    for (auto _ : state) {
        double f = secondsOf(drawFrameRead);
        glfwMakeContextCurrent(core);
        gdUseShader(&reason);
        coreTimes.push_back(secondsOf(drawFrameRead));
        gdUseFixed();
        glfwMakeContextCurrent(window);
        fixedTimes.push_back(f);
        state.SetIterationTime(f);
    }
    reportFrames(state, "core", medianOf(fixedTimes), medianOf(coreTimes));
    glfwDestroyWindow(core);
    glfwMakeContextCurrent(window);
    restoreSize(window, saved);
}
BENCHMARK(BM_FrameDrawingPaths)->Arg(128)->Unit(benchmark::kMillisecond)->UseManualTime()
    ->MinTime(3.0);

}  // namespace
