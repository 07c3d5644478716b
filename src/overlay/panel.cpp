// overlay/panel.cpp -- the screen-space set-up and the fading settings panel.
#include "overlay/panel.h"

#include <cmath>             // Required for: fmaxf(), fminf()
#include <cstdio>            // Required for: snprintf()
#include <cstring>           // Required for: strlen(), strncat()
#include "gl/door.h"         // Required for: GL calls through the door

#include "state/clock.h"     // Required for: worldClock()
#include "state/runstate.h"  // Required for: fbWidth, fbHeight, g_lastInput, g_showAlt, g_screensaver
#include "state/settings.h"  // Required for: S, g_viewRadius
#include "overlay/font.h"    // Required for: drawText()
#include "overlay/layout.h"  // Required for: overlayLayout(), the key summary's groups

// 240 units of height: the panel's 16 lines take about two thirds of the
// window at any size, but never shrink below a legible 2-pixel unit.
static const float kUnitsPerHeight = 240.0f;
static const float kMinUnit = 2.0f;

// Fully visible this long after the last key, then faded out over kFadeTime.
static const double kAwakeTime = 10.0;
static const float  kFadeTime = 1.5f;
// An alpha this small is invisible: stop drawing rather than blend nothing.
static const float  kAlphaCutoff = 0.001f;

static const int   kLineBytes = 64;     // longer lines are cut
static const float kMargin = 4.0f;      // left and top edge, in units
static const float kPitch = 9.0f;       // line pitch, in units
static const float kTitleScale = 1.1f;
static const float kTitleGap = 1.6f;    // pitches from the title to line 1
static const float kFooterGap = 4.5f;   // units of extra space above the footer
static const float kFooterScale = 0.85f;
static const float kFooterPitch = 9.0f * kFooterScale;   // between wrapped summary lines

// Sets up pixel coordinates over the scene (origin top-left, y down) with
// depth test and fog off; endOverlay undoes it.
void beginOverlay()
{
    gdMatrixMode(GD_PROJECTION);
    gdPushMatrix();
    gdLoadIdentity();
    gdOrtho(0, fbWidth, fbHeight, 0, -1, 1);
    gdMatrixMode(GD_MODELVIEW);
    gdPushMatrix();
    gdLoadIdentity();
    gdDisable(GD_DEPTH_TEST);
    gdDisable(GD_FOG);
}

// Returns to the scene's state, leaving the model-view matrix selected.
void endOverlay()
{
    gdEnable(GD_FOG);
    gdEnable(GD_DEPTH_TEST);
    gdMatrixMode(GD_PROJECTION);
    gdPopMatrix();
    gdMatrixMode(GD_MODELVIEW);
    gdPopMatrix();
}

// The overlay's unit in pixels for a framebuffer fbHeight pixels high.
float overlayUnit(int fbHeight)
{
    return fmaxf(kMinUnit, (float)fbHeight / kUnitsPerHeight);
}

// The panel's alpha `elapsed` seconds after the last key; 0 means the panel
// is not drawn at all.
float panelAlpha(double elapsed)
{
    if (elapsed < kAwakeTime) return 1.0f;
    float a = 1.0f - (float)(elapsed - kAwakeTime) / kFadeTime;
    if (a < 0.0f || fminf(a, 1.0f) <= kAlphaCutoff) return 0.0f;
    return a;
}

// One setting line at y: its keys, its name and its value, in the panel's
// setting colour.
static void settingLine(const char* text, float y, float u, float a)
{
    gdColor4f(0.55f, 1.0f, 0.75f, a);
    drawText(text, kMargin * u, y, u);
}

// The key summary from its first line's top at y, its groups joined by two
// blanks on the lines the layout gives them.
static void drawFooter(const OverlayLayout& layout, float x, float y, float u)
{
    for (int l = 0; l < layout.footerLines; l++) {
        char line[kLineBytes] = "";
        for (int g = 0; g < kFooterGroups; g++) {
            if (layout.footerLine[g] != l) continue;
            if (line[0]) strncat(line, "  ", sizeof line - strlen(line) - 1);
            strncat(line, kFooterGroup[g], sizeof line - strlen(line) - 1);
        }
        drawText(line, x, l == 0 ? y : y + (float)l * kFooterPitch * u, kFooterScale * u);
    }
}

// Draws the settings panel in the top-left corner while it is awake or
// fading.
void drawSettingsPanel()
{
    if (g_screensaver) return;   // a screensaver shows the world alone
    float a = panelAlpha(worldClock() - g_lastInput);
    if (a == 0.0f) return;
    OverlayLayout layout = overlayLayout(fbWidth, fbHeight, true);
    float u = layout.panelUnit;
    if (u <= 0.0f) return;
    float x = kMargin * u;
    float pitch = kPitch * u;
    char line[kLineBytes];

    beginOverlay();
    gdColor4f(0.95f, 0.85f, 0.35f, a);
    drawText("MIRAZHUL", x, kMargin * u, kTitleScale * u);

    float y = kMargin * u + kTitleGap * pitch;
    snprintf(line, sizeof line, "1/2  TERRAIN HUE   %.2f", S.terrainHue);
    settingLine(line, y, u, a);
    snprintf(line, sizeof line, "3/4  MTN FREQ      %.2f", S.mountainFreq);
    settingLine(line, y += pitch, u, a);
    snprintf(line, sizeof line, ",/.  MTN ROUGH     %.2f", S.mountainRough);
    settingLine(line, y += pitch, u, a);
    snprintf(line, sizeof line, "T/Y  MTN MIN H     %.0f", S.mountainMinH);
    settingLine(line, y += pitch, u, a);
    snprintf(line, sizeof line, "U/I  MTN MAX H     %.0f", S.mountainMaxH);
    settingLine(line, y += pitch, u, a);
    snprintf(line, sizeof line, "5/6  CACTUS FREQ   %.2f", S.cactusFreq);
    settingLine(line, y += pitch, u, a);
    snprintf(line, sizeof line, "7/8  SIZE VAR      %.2f", S.cactusSizeVar);
    settingLine(line, y += pitch, u, a);
    snprintf(line, sizeof line, "J/K  MIN SIZE      %.1f", S.cactusMinSize);
    settingLine(line, y += pitch, u, a);
    snprintf(line, sizeof line, "N/M  MAX SIZE      %.1f", S.cactusMaxSize);
    settingLine(line, y += pitch, u, a);
    snprintf(line, sizeof line, "9/0  CACTUS HUE    %.2f", S.cactusHue);
    settingLine(line, y += pitch, u, a);
    snprintf(line, sizeof line, "-/=  MAX ARMS      %d", S.maxArms);
    settingLine(line, y += pitch, u, a);
    snprintf(line, sizeof line, "[/]  RENDER DIST   %.0f", g_viewRadius);
    settingLine(line, y += pitch, u, a);
    settingLine("X    FULL STOP", y += pitch, u, a);
    snprintf(line, sizeof line, "G    FLOOR ALT     %s", g_showAlt ? "ON" : "OFF");
    settingLine(line, y += pitch, u, a);

    gdColor4f(0.45f, 0.7f, 0.85f, a);
    drawFooter(layout, x, y + pitch + kFooterGap * u, u);
    endOverlay();
}
