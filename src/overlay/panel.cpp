// overlay/panel.cpp -- the fading settings panel and the overlay's unit.
#include "overlay/panel.h"

#include <cmath>             // Required for: fmaxf(), fminf()
#include <cstdio>            // Required for: snprintf()
#include <cstring>           // Required for: strlen(), strncat()
#include "gl/door.h"         // Required for: GL calls through the door

#include "state/clock.h"     // Required for: worldClock()
#include "state/runstate.h"  // Required for: fbWidth, fbHeight, g_lastInput, g_screensaver
#include "state/settings.h"  // Required for: kSettingRows, formatSetting()
#include "overlay/font.h"    // Required for: drawText()
#include "overlay/layout.h"  // Required for: overlayLayout(), the key summary's groups
#include "overlay/overlay.h" // Required for: g_showAlt

// Functions of other modules used here [Module: keys]
int settingKey(int row, int direction);   // the key that steps a setting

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

// Row r of the settings table as the panel shows it: its keys as on a US
// keyboard, its label and its value, "1/2  TERRAIN HUE   0.07".
static void settingText(int r, char line[kLineBytes])
{
    const SettingRow& row = kSettingRows[r];
    int n = snprintf(line, kLineBytes, "%c/%c  %-14s", (char)settingKey(r, -1), (char)settingKey(r, +1),
                     row.label);
    if (n >= 0 && n < kLineBytes) formatSetting(row, row.panelDigits, line + n, kLineBytes - n);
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

    gdColor4f(0.95f, 0.85f, 0.35f, a);
    drawText("MIRAZHUL", x, kMargin * u, kTitleScale * u);

    float y = kMargin * u + kTitleGap * pitch;
    for (int r = 0; r < SETTING_COUNT; r++, y += pitch) {
        settingText(r, line);
        settingLine(line, y, u, a);
    }
    settingLine("X    FULL STOP", y, u, a);
    snprintf(line, sizeof line, "G    FLOOR ALT     %s", g_showAlt ? "ON" : "OFF");
    settingLine(line, y += pitch, u, a);

    gdColor4f(0.45f, 0.7f, 0.85f, a);
    drawFooter(layout, x, y + pitch + kFooterGap * u, u);
}
