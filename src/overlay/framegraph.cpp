// overlay/framegraph.cpp -- frame times kept and drawn as a graph.
#include "overlay/framegraph.h"

#include <algorithm>         // Required for: std::nth_element()
#include <cmath>             // Required for: fminf()
#include <cstdio>            // Required for: snprintf()
#include "gl/door.h"         // Required for: GL calls through the door

#include "state/runstate.h"  // Required for: fbWidth, fbHeight
#include "overlay/font.h"    // Required for: drawText()
#include "overlay/panel.h"   // Required for: overlayUnit()

static float  fgWall[kFrameGraphFrames];   // ring of wall times, ms
static float  fgWork[kFrameGraphFrames];   // ring of work times, ms
static int    fgNext = 0;                  // slot the next frame goes to
static int    fgCount = 0;                 // frames kept

static const float kGuideMs[] = {16.7f, 33.3f};   // 60 and 30 frames a second
static const char* const kGuideLabel[] = {"16.7", "33.3"};
static const float kGuideLabelScale = 0.7f;       // units: smaller than the label
static const float kMarkHeight = 4.0f;            // pixels of the mark over a frame past the top
static const int   kLabelBytes = 64;
static const float kLabelGap = 8.0f;              // units from the label's top to the graph

void frameGraphRecord(float wallMs, float workMs)
{
    fgWall[fgNext] = wallMs;
    fgWork[fgNext] = workMs;
    fgNext = (fgNext + 1) % kFrameGraphFrames;
    if (fgCount < kFrameGraphFrames) fgCount++;
}

void frameGraphReset()
{
    fgNext = fgCount = 0;
}

int frameGraphCount() { return fgCount; }

void frameGraphStats(float* fps, float* p99Ms)
{
    *fps = *p99Ms = 0.0f;
    if (fgCount == 0) return;
    float sorted[kFrameGraphFrames] = {};
    double total = 0.0;
    for (int i = 0; i < fgCount; i++) {
        sorted[i] = fgWall[i];
        total += fgWall[i];
    }
    int rank = (int)(0.99f * (float)(fgCount - 1) + 0.5f);
    std::nth_element(sorted, sorted + rank, sorted + fgCount);
    *p99Ms = sorted[rank];
    if (total > 0.0) *fps = (float)(1000.0 * fgCount / total);
}

// The screen y of a time on the graph: 0 ms kFrameGraphLift pixels above
// the bottom edge, so that a trace of very short times stays in sight.
static float graphY(float ms, float h)
{
    return h - kFrameGraphLift - fminf(ms, kFrameGraphTopMs) / kFrameGraphTopMs * kFrameGraphHeight;
}

// The x of the i-th kept frame, oldest first: a full graph spans the width,
// the newest frame stands at the right edge.
static float frameX(int i, float w)
{
    float step = (w - 1.0f) / (float)(kFrameGraphFrames - 1);
    return (w - 1.0f) - (float)(fgCount - 1 - i) * step;
}

// One kept series as a strip from the oldest frame to the newest, which
// stands at the right edge; frames spaced so that a full graph spans the width.
static void drawSeries(const float* ms, float w, float h)
{
    int oldest = (fgNext - fgCount + kFrameGraphFrames) % kFrameGraphFrames;
    gdBegin(GD_LINE_STRIP);
    for (int i = 0; i < fgCount; i++)
        gdVertex2f(frameX(i, w), graphY(ms[(oldest + i) % kFrameGraphFrames], h));
    gdEnd();
}

// A short upright mark above the graph's top over every frame whose whole
// time went past the top: those frames are drawn clamped there.
static void drawOverTopMarks(float w, float h)
{
    int oldest = (fgNext - fgCount + kFrameGraphFrames) % kFrameGraphFrames;
    float top = graphY(kFrameGraphTopMs, h);
    gdBegin(GD_LINES);
    for (int i = 0; i < fgCount; i++) {
        if (fgWall[(oldest + i) % kFrameGraphFrames] <= kFrameGraphTopMs) continue;
        gdVertex2f(frameX(i, w), top);
        gdVertex2f(frameX(i, w), top - kMarkHeight);
    }
    gdEnd();
}

// Draws the guides, both series and the label over them.
void drawFrameGraph()
{
    float w = (float)fbWidth, h = (float)fbHeight;
    float u = overlayUnit(fbHeight);
    gdColor4f(0.45f, 0.7f, 0.85f, 0.6f);
    gdBegin(GD_LINES);
    for (float g : kGuideMs) {
        gdVertex2f(0.0f, graphY(g, h));
        gdVertex2f(w, graphY(g, h));
    }
    gdEnd();
    // Each guide's time just above its line at the left edge.
    float s = kGuideLabelScale * u;
    for (int g = 0; g < 2; g++)
        drawText(kGuideLabel[g], 2.0f, graphY(kGuideMs[g], h) - 7.0f * s, s);
    gdColor4f(0.95f, 0.85f, 0.35f, 1.0f);   // wall
    drawSeries(fgWall, w, h);
    gdColor4f(0.55f, 1.0f, 0.75f, 1.0f);    // work
    drawSeries(fgWork, w, h);
    gdColor4f(1.0f, 0.4f, 0.3f, 1.0f);      // frames past the top
    drawOverTopMarks(w, h);

    float fps, p99;
    frameGraphStats(&fps, &p99);
    char label[kLabelBytes];
    snprintf(label, sizeof label, "FPS %.0f  P99 %.1f MS  %s", fps, p99, g_drawing);
    gdColor4f(0.95f, 0.85f, 0.35f, 1.0f);
    drawText(label, 4.0f * u, graphY(kFrameGraphTopMs, h) - kMarkHeight - kLabelGap * u, u);
}
