// What the frame-time graph costs a frame: a full graph of 240 frames drawn
// (guides, both strips, the label with its percentile) and finished on the
// GL, against the same frame without it (argument 0: a clear and one
// overlay line, which already pays the software renderer's fixed cost of
// finishing a frame); and the two ends of a frame's timing with the graph
// fed from them.
#include <benchmark/benchmark.h>

#include <GLFW/glfw3.h>

#include "benchwindow.h"
#include "frametime.h"
#include "state/runstate.h"
#include "overlay/framegraph.h"
#include "overlay/overlay.h"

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
        if (graph) drawFrameGraph();
        endOverlay();
        glFinish();
    }
}
BENCHMARK(BM_FrameGraphDraw)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The timing of one frame: its start (the last one whole), the graph fed
// from it, and its end.
static void BM_FrameTimeHooks(benchmark::State& state)
{
    for (auto _ : state) {
        frameTimeStart();
        double wall, work;
        if (lastWholeFrame(&wall, &work))
            frameGraphRecord((float)(1000.0 * wall), (float)(1000.0 * work));
        frameTimeEnd();
    }
}
BENCHMARK(BM_FrameTimeHooks);
