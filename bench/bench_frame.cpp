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
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <vector>
#include <GLFW/glfw3.h>

#include "state/clock.h"
#include "app/lifecycle.h"
#include "state/runstate.h"
#include "overlay/panel.h"
#include "render/batch.h"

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

void BM_FrameDrawing(benchmark::State& state)
{
    GLFWwindow* window = benchWindow();
    if (!window) {
        state.SkipWithError("no display: set DISPLAY to measure drawing");
        return;
    }
    int savedW, savedH, savedFbW = fbWidth, savedFbH = fbHeight;
    glfwGetWindowSize(window, &savedW, &savedH);
    glfwSetWindowSize(window, kFrameWidth, kFrameHeight);
    glfwPollEvents();
    glfwGetFramebufferSize(window, &fbWidth, &fbHeight);
    glViewport(0, 0, kFrameWidth, kFrameHeight);
    setupFixedGlState();
    benchScene((float)state.range(0));
    camYaw = 0.0f;
    camPitch = 0.0f;
    updateTerrainMesh();
    updateCactusField();
    drawFrame(batchDraw);        // the copies into the GL made before timing
    drawFrame(batchDrawPlain);
    std::vector<double> fast, plain;
    for (auto _ : state) {
        plain.push_back(secondsOf([] { drawFrame(batchDrawPlain); }));
        double t = secondsOf([] { drawFrame(batchDraw); });
        fast.push_back(t);
        state.SetIterationTime(t);
    }
    double f = medianOf(fast), p = medianOf(plain);
    const char* lp = getenv("LP_NUM_THREADS");
    state.counters["plain_ms"] = p * 1e3;
    state.counters["x_plain"] = p / f;
    state.counters["fps"] = 1.0 / f;
    state.counters["plain_fps"] = 1.0 / p;
    state.counters["lp_threads"] = lp ? atof(lp) : 0.0;
    state.counters["fb_width"] = fbWidth;
    state.counters["segments"] = (gTerr.indices + gCacti.indices) / 2;
    glfwSetWindowSize(window, savedW, savedH);   // as the other drawing benchmarks expect it
    glfwPollEvents();
    fbWidth = savedFbW;
    fbHeight = savedFbH;
}
BENCHMARK(BM_FrameDrawing)->Arg(40)->Arg(128)->Arg(300)->Unit(benchmark::kMillisecond)
    ->UseManualTime()->MinTime(3.0);

}  // namespace
