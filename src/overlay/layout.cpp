// overlay/layout.cpp -- the places of the panel and the gauge on the window.
#include "overlay/layout.h"

#include <cmath>             // Required for: fminf(), fmaxf(), floorf()
#include <cstring>           // Required for: strlen()

#include "overlay/panel.h"   // Required for: overlayUnit()

const char* const kFooterGroup[kFooterGroups] = {
    "WASD MOVE", "ARROWS PAN", "PGUP/DN ALT", "SPACE BOMB", "F FULL",
};

// The panel's measures in units (its text is drawn by panel.cpp at these).
static const float kMargin = 4.0f;          // left and top edge
static const float kEdgeGap = 2.0f;         // kept free at the right and bottom edges
static const float kCell = 5.0f;            // one character
static const float kSettingChars = 24.0f;   // the widest setting line, value included
static const float kFooterScale = 0.85f;
static const float kFooterTop = 148.9f;     // the summary's first line: 18.4 + 14 pitches + 4.5
static const float kFooterPitch = 9.0f * kFooterScale;
static const float kGlyphHeight = 6.0f;

// The gauge's measures in units (gauge.cpp draws it at these).
static const float kGaugeWidth = 77.0f;     // from its text column to the right edge
static const float kGaugeHeight = 61.0f;    // from the top edge to the bar's bottom
static const float kGaugeGap = 4.0f;        // between the panel and a gauge below it

// Puts each summary group on a line so that no line passes the width
// available; returns the number of lines.
static int wrapFooter(float u, float W, int line[kFooterGroups])
{
    float cell = kCell * kFooterScale * u;
    float room = W - (kMargin + kEdgeGap) * u;
    int lines = 0;
    float used = 0.0f;   // characters on the current line
    for (int g = 0; g < kFooterGroups; g++) {
        float chars = (float)strlen(kFooterGroup[g]);
        if (g > 0 && (used + 2.0f + chars) * cell > room) {
            lines++;
            used = 0.0f;
        } else if (g > 0) {
            used += 2.0f;
        }
        used += chars;
        line[g] = lines;
    }
    return lines + 1;
}

// The widest summary line in characters.
static float widestFooterLine(const int line[kFooterGroups], int lines)
{
    float widest = 0.0f;
    for (int l = 0; l < lines; l++) {
        float chars = 0.0f;
        bool first = true;
        for (int g = 0; g < kFooterGroups; g++) {
            if (line[g] != l) continue;
            chars += (first ? 0.0f : 2.0f) + (float)strlen(kFooterGroup[g]);
            first = false;
        }
        widest = fmaxf(widest, chars);
    }
    return widest;
}

// The panel's height in units with the summary on `lines` lines, the edge
// gap below it included.
static float panelHeightUnits(int lines)
{
    return kFooterTop + (float)(lines - 1) * kFooterPitch + kGlyphHeight * kFooterScale + kEdgeGap;
}

OverlayLayout overlayLayout(int W, int H, bool panelShown)
{
    OverlayLayout l = {};
    if (W <= 0 || H <= 0) return l;
    float w = (float)W, h = (float)H;

    float u = fminf(overlayUnit(H), w / (kMargin + kSettingChars * kCell + kEdgeGap));
    int lines = wrapFooter(u, w, l.footerLine);
    if (panelHeightUnits(lines) * u > h) {
        u = h / panelHeightUnits(lines);
        lines = wrapFooter(u, w, l.footerLine);
    }
    l.panelUnit = u;
    l.footerLines = lines;
    l.panelRight = fmaxf(kMargin + kSettingChars * kCell,
                         kMargin + widestFooterLine(l.footerLine, lines) * kCell * kFooterScale) * u;
    l.panelBottom = (panelHeightUnits(lines) - kEdgeGap) * u;

    float g = fminf(overlayUnit(H), fminf(w / (kGaugeWidth + kEdgeGap), h / (kGaugeHeight + kEdgeGap)));
    l.gaugeUnit = g;
    l.gaugeShown = true;
    if (!panelShown || w - kGaugeWidth * g >= l.panelRight + kEdgeGap * g) return l;
    float below = l.panelBottom + kGaugeGap * u;
    if (below + (kGaugeHeight + kEdgeGap) * g <= h) l.gaugeTop = below;
    else l.gaugeShown = false;
    return l;
}
