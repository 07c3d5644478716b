// overlay/gauge.cpp -- the altitude gauge in the top-right corner.
#include "overlay/panel.h"

#include <cstdio>            // Required for: snprintf()
#include "gl/door.h"         // Required for: GL calls through the door

#include "render/vecmath.h"  // Required for: clampLowFirst()
#include "state/camera.h"    // Required for: camPos
#include "state/clock.h"     // Required for: worldClock()
#include "state/runstate.h"  // Required for: fbWidth, fbHeight, g_lastInput
#include "overlay/font.h"    // Required for: drawText()
#include "overlay/layout.h"  // Required for: overlayLayout()
#include "terrain/height.h"  // Required for: terrainHeight()

static const int   kGaugeBytes = 48;     // longer lines are cut
static const float kTextRight = 77.0f;   // text column, units from the right edge
static const float kTextTop = 5.0f;      // units
static const float kPitch = 9.0f;        // line pitch, units
static const float kTitleGap = 1.4f;     // pitches from the title to FLOOR
static const float kBarLeft = 11.0f;     // bar edges, units from the right edge
static const float kBarRight = 5.0f;
static const float kBarTop = 5.0f;       // units from the top
static const float kBarHeight = 56.0f;   // units
static const float kFullClearance = 120.0f;  // world units that fill the bar
static const float kTickStart = 1.5f;    // first tick, units above the bottom
static const float kTickStep = 2.5f;     // units between ticks

// Draws the ground height, camera height and clearance as text beside a
// framed bar of ticks that fills with the clearance: in the top-right
// corner, or below the panel when the window has no room beside it.
void drawAltitudeGauge()
{
    bool panelShown = panelAlpha(worldClock() - g_lastInput) > 0.0f;
    OverlayLayout layout = overlayLayout(fbWidth, fbHeight, panelShown);
    if (!layout.gaugeShown || layout.gaugeUnit <= 0.0f) return;
    float ground = terrainHeight(camPos.x, camPos.z);
    float cam = camPos.y;
    float clearance = cam - ground;
    float u = layout.gaugeUnit;
    float w = (float)fbWidth;
    float down = layout.gaugeTop;
    char line[kGaugeBytes];

    float x = w - kTextRight * u;
    float y = down + kTextTop * u;
    gdColor4f(0.95f, 0.85f, 0.35f, 1.0f);
    drawText("ALTITUDE", x, y, u);
    gdColor4f(0.55f, 1.0f, 0.75f, 1.0f);
    y += kTitleGap * (kPitch * u);
    snprintf(line, sizeof line, "FLOOR %.1f", ground);
    drawText(line, x, y, u);
    snprintf(line, sizeof line, "CAM   %.1f", cam);
    drawText(line, x, y += kPitch * u, u);
    snprintf(line, sizeof line, "CLEAR %.1f", clearance);
    drawText(line, x, y += kPitch * u, u);

    float left = w - kBarLeft * u, right = w - kBarRight * u;
    float top = down + kBarTop * u, bottom = top + kBarHeight * u;
    gdColor4f(0.45f, 0.7f, 0.85f, 1.0f);
    gdBegin(GD_LINE_LOOP);
    gdVertex2f(left, top);
    gdVertex2f(right, top);
    gdVertex2f(right, bottom);
    gdVertex2f(left, bottom);
    gdEnd();

    // Ticks one pixel inside the frame, from the bottom up to the fill level.
    float f = clampLowFirst(clearance / kFullClearance, 0.0f, 1.0f);
    float level = bottom - f * (bottom - top);
    gdColor4f(0.55f, 1.0f, 0.75f, 1.0f);
    gdBegin(GD_LINES);
    for (float ty = bottom - kTickStart * u; ty > level; ty -= kTickStep * u) {
        gdVertex2f(left + 1.0f, ty);
        gdVertex2f(right - 1.0f, ty);
    }
    gdEnd();
}
