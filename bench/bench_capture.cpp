// What a recorded frame costs: one 1280 x 720 frame of the opening view
// (ground, cacti and the settings panel, drawn on the machine's GL) read back
// and encoded as a PNG, at the recording's fast zlib level and at the
// screenshots' usual one. The encoding runs on the recording's worker
// threads, so it slows the flight only when it falls behind the frames.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <vector>
#include <GLFW/glfw3.h>

#include "flight/flight.h"
#include "app/lifecycle.h"
#include "state/runstate.h"
#include "state/settings.h"
#include "capture/parts.h"
#include "capture/png.h"

#include "glwindow.h"

static const int kFrameW = 1280, kFrameH = 720;

// The opening view at 1280 x 720, read back; empty without a display.
static const std::vector<unsigned char>& openingFrame()
{
    static std::vector<unsigned char> pixels;
    static bool tried = false;
    if (tried) return pixels;
    tried = true;
    const char* display = getenv("DISPLAY");
    if (!display || !*display || !glfwInit()) return pixels;
    if (!hiddenWindow(kFrameW, kFrameH, "mirazhul-bench")) return pixels;
    setupFixedGlState();
    camPos = {0.0f, 14.0f, 0.0f};
    g_lastInput = glfwGetTime();
    drawOpeningView(kFrameW, kFrameH);
    pixels.resize((size_t)kFrameW * kFrameH * 3);
    readBackBuffer(kFrameW, kFrameH, pixels.data());
    return pixels;
}

// One frame's encode into memory at the given zlib level.
static void encodeFrame(benchmark::State& state)
{
    const std::vector<unsigned char>& pixels = openingFrame();
    if (pixels.empty()) {
        state.SkipWithError("no display: set DISPLAY to draw the frame to encode");
        return;
    }
    // In memory, so that the disk is not measured; big enough for any frame.
    static std::vector<char> memory((size_t)kFrameW * kFrameH * 4);
    FILE* sink = fmemopen(memory.data(), memory.size(), "wb");
    std::string why;
    long bytes = 0;
    for (auto _ : state) {
        rewind(sink);
        if (!pngWrite(sink, pixels.data(), kFrameW, kFrameH, (int)state.range(0), &why)) {
            state.SkipWithError(why.c_str());
            break;
        }
        bytes = ftell(sink);
    }
    fclose(sink);
    state.counters["png_kB"] = (double)bytes / 1000.0;
}
BENCHMARK(encodeFrame)->Arg(kPngFastLevel)->Arg(kPngUsualLevel)->Unit(benchmark::kMillisecond);

// Reading the finished frame back from the GL, as every recorded frame does.
static void readBackFrame(benchmark::State& state)
{
    if (openingFrame().empty()) {
        state.SkipWithError("no display: set DISPLAY to read a frame back");
        return;
    }
    std::vector<unsigned char> pixels((size_t)kFrameW * kFrameH * 3);
    for (auto _ : state) {
        readBackBuffer(kFrameW, kFrameH, pixels.data());
        benchmark::DoNotOptimize(pixels.data());
    }
}
BENCHMARK(readBackFrame)->Unit(benchmark::kMillisecond);
