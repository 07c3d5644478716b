// overlay/framegraph.cpp -- frame times kept and drawn as a graph.
#include "overlay/framegraph.h"

#include <algorithm>         // Required for: std::nth_element()
#include <cmath>             // Required for: fminf()
#include <cstdio>            // Required for: snprintf()
#include <GLFW/glfw3.h>      // Required for: GL calls through GLFW's GL header

#include "state/runstate.h"  // Required for: fbWidth, fbHeight
#include "overlay/font.h"    // Required for: drawText()
#include "overlay/panel.h"   // Required for: beginOverlay(), endOverlay(), overlayUnit()

bool g_showFrameGraph = false;

static float  fgWall[kFrameGraphFrames];   // ring of wall times, ms
static float  fgWork[kFrameGraphFrames];   // ring of work times, ms
static int    fgNext = 0;                  // slot the next frame goes to
static int    fgCount = 0;                 // frames kept

static const float kGuideMs[] = {16.7f, 33.3f};   // 60 and 30 frames a second
static const int   kLabelBytes = 48;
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

// One kept series as a strip from the oldest frame to the newest, which
// stands at the right edge; frames spaced so that a full graph spans the width.
static void drawSeries(const float* ms, float w, float h)
{
    float step = (w - 1.0f) / (float)(kFrameGraphFrames - 1);
    int oldest = (fgNext - fgCount + kFrameGraphFrames) % kFrameGraphFrames;
    glBegin(GL_LINE_STRIP);
    for (int i = 0; i < fgCount; i++) {
        float v = fminf(ms[(oldest + i) % kFrameGraphFrames], kFrameGraphTopMs);
        float x = (w - 1.0f) - (float)(fgCount - 1 - i) * step;
        glVertex2f(x, h - v / kFrameGraphTopMs * kFrameGraphHeight);
    }
    glEnd();
}

// Draws the guides, both series and the label over them.
void drawFrameGraph()
{
    float w = (float)fbWidth, h = (float)fbHeight;
    float u = overlayUnit(fbHeight);
    beginOverlay();
    glColor4f(0.45f, 0.7f, 0.85f, 0.6f);
    glBegin(GL_LINES);
    for (float g : kGuideMs) {
        float y = h - g / kFrameGraphTopMs * kFrameGraphHeight;
        glVertex2f(0.0f, y);
        glVertex2f(w, y);
    }
    glEnd();
    glColor4f(0.95f, 0.85f, 0.35f, 1.0f);   // wall
    drawSeries(fgWall, w, h);
    glColor4f(0.55f, 1.0f, 0.75f, 1.0f);    // work
    drawSeries(fgWork, w, h);

    float fps, p99;
    frameGraphStats(&fps, &p99);
    char label[kLabelBytes];
    snprintf(label, sizeof label, "FPS %.0f  P99 %.1f MS", fps, p99);
    glColor4f(0.95f, 0.85f, 0.35f, 1.0f);
    drawText(label, 4.0f * u, h - kFrameGraphHeight - kLabelGap * u, u);
    endOverlay();
}
