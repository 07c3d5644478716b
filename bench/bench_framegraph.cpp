// What the frame-time graph costs a frame: a full graph of 240 frames drawn
// (guides, both strips, the label with its percentile) and finished on the
// GL, against the same frame without it (argument 0: a clear and one
// overlay line, which already pays the software renderer's fixed cost of
// finishing a frame); and the two clock hooks that book a frame.
#include <benchmark/benchmark.h>

#include <GLFW/glfw3.h>

#include "benchwindow.h"
#include "state/runstate.h"
#include "timedemo.h"
#include "overlay/framegraph.h"
#include "overlay/panel.h"

// One frame, with (1) or without (0) the graph, drawn and finished.
static void BM_FrameGraphDraw(benchmark::State& state)
{
    if (!benchWindow()) {
        state.SkipWithError("no display: set DISPLAY to measure drawing");
        return;
    }
    fbWidth = 640;
    fbHeight = 360;
    frameGraphReset();
    for (int i = 0; i < kFrameGraphFrames; i++)
        frameGraphRecord(10.0f + (float)(i % 23), 2.0f + (float)(i % 7));
    bool graph = state.range(0) != 0;
    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        beginOverlay();
        glBegin(GL_LINES);
        glVertex2f(0.0f, 10.0f);
        glVertex2f(10.0f, 10.0f);
        glEnd();
        endOverlay();
        if (graph) drawFrameGraph();
        glFinish();
    }
}
BENCHMARK(BM_FrameGraphDraw)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The clock hooks of one frame: its start (booking the last) and its end.
static void BM_FrameTimeHooks(benchmark::State& state)
{
    if (!benchWindow()) {
        state.SkipWithError("no display: the clock needs GLFW");
        return;
    }
    for (auto _ : state) {
        timedemoFrameStart(0.0f);
        timedemoFrameEnd(benchWindow());
    }
}
BENCHMARK(BM_FrameTimeHooks);
