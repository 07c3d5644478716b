// The settings panel and the altitude gauge on windows of every shape, drawn
// through a real GL context and read back with GL feedback: nothing of
// either is cut by the window's edges, and the two never overlap. On a
// narrow window the key summary wraps, on a short one the panel shrinks;
// the gauge moves below the panel, or waits for it to fade.
#include <gtest/gtest.h>
#include <GLFW/glfw3.h>
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>
#include "glcontext.h"
#include "state/camera.h"
#include "state/runstate.h"
#include "overlay/layout.h"
#include "overlay/stroke.h"
#include "overlay/overlay.h"
#include "overlay/panel.h"
#include "world.h"

namespace {

// The extent of what a display drew, in pixels (y down), and its strokes.
struct Drawn {
    int   strokes = 0;
    bool  onEdge = false;   // an end point on the window's edge: a stroke was cut there
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
};

Drawn drawnBy(int w, int h, void (*display)())
{
    testGlContext(w, h);
    fbWidth = w;
    fbHeight = h;
    Drawn d;
    auto inOverlay = [display] {
        beginOverlay();
        display();
        endOverlay();
    };
    for (const FeedbackItem& it : captureFeedback(inOverlay)) {
        if (it.kind != FeedbackItem::Line) continue;
        d.strokes++;
        for (const FeedbackVertex& v : it.v) {
            float x = v.x, y = h - v.y;
            d.onEdge |= x < 0.01f || x > w - 0.01f || y < 0.01f || y > h - 0.01f;
            d.x0 = std::min(d.x0, x); d.x1 = std::max(d.x1, x);
            d.y0 = std::min(d.y0, y); d.y1 = std::max(d.y1, y);
        }
    }
    return d;
}

bool apart(const Drawn& a, const Drawn& b)
{
    return a.x1 < b.x0 || b.x1 < a.x0 || a.y1 < b.y0 || b.y1 < a.y0;
}

class OverlayLayoutTest : public WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        g_showAlt = 1;
        camPos = {0.0f, 60.0f, 0.0f};
    }
    void panelAwake(bool awake) { g_lastInput = glfwGetTime() - (awake ? 1.0 : 60.0); }
};

}  // namespace

// At each size the whole panel is drawn (as many strokes as on the usual
// window, none cut at an edge), and the gauge beside or below it, apart from
// it, or not at all while the panel shows; the gauge alone, after the fade,
// is whole in its corner.
TEST_F(OverlayLayoutTest, PanelAndGaugeAreWholeAndApartAtEverySize)
{
    panelAwake(true);
    Drawn panelUsual = drawnBy(1280, 720, drawSettingsPanel);
    panelAwake(false);
    Drawn gaugeUsual = drawnBy(1280, 720, drawAltitudeGauge);
    ASSERT_GT(panelUsual.strokes, 500);
    ASSERT_GT(gaugeUsual.strokes, 50);

    enum Gauge { BESIDE, BELOW, LEFT_OUT };
    struct Row { int w, h; Gauge gauge; int footerLines; } rows[] = {
        {1280, 720, BESIDE, 1}, {480, 640, BELOW, 2}, {900, 300, BESIDE, 1}, {320, 200, LEFT_OUT, 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.w) + "x" + std::to_string(r.h));
        panelAwake(true);
        Drawn panel = drawnBy(r.w, r.h, drawSettingsPanel);
        Drawn gauge = drawnBy(r.w, r.h, drawAltitudeGauge);
        EXPECT_EQ(panel.strokes, panelUsual.strokes);
        EXPECT_FALSE(panel.onEdge);
        EXPECT_EQ(overlayLayout(r.w, r.h, true).footerLines, r.footerLines);
        if (r.gauge == LEFT_OUT) {
            EXPECT_EQ(gauge.strokes, 0);
        } else {
            EXPECT_EQ(gauge.strokes, gaugeUsual.strokes);
            EXPECT_FALSE(gauge.onEdge);
            EXPECT_TRUE(apart(panel, gauge)) << "panel to " << panel.x1 << "," << panel.y1
                                             << ", gauge from " << gauge.x0 << "," << gauge.y0;
            if (r.gauge == BELOW) EXPECT_GT(gauge.y0, panel.y1);
            else EXPECT_LT(gauge.y0, panel.y1);
        }

        panelAwake(false);
        Drawn alone = drawnBy(r.w, r.h, drawAltitudeGauge);
        EXPECT_EQ(alone.strokes, gaugeUsual.strokes);
        EXPECT_FALSE(alone.onEdge);
        EXPECT_LT(alone.y0, r.h / 3.0f) << "back in its corner once the panel has gone";
    }
}

// The usual window keeps the usual layout: the panel's unit is H / 240, the
// summary one line, the gauge in the corner at the same unit; a window
// without pixels draws nothing.
TEST(OverlayLayout, UsualWindowKeepsTheUsualPlaces)
{
    OverlayLayout l = overlayLayout(1280, 720, true);
    EXPECT_EQ(l.panelUnit, 3.0f);
    EXPECT_EQ(l.gaugeUnit, 3.0f);
    EXPECT_EQ(l.footerLines, 1);
    EXPECT_TRUE(l.gaugeShown);
    EXPECT_EQ(l.gaugeTop, 0.0f);
    for (int g = 0; g < kFooterGroups; g++) EXPECT_EQ(l.footerLine[g], 0);
    for (int size : {0, -5}) {
        EXPECT_EQ(overlayLayout(size, 720, true).panelUnit, 0.0f);
        EXPECT_EQ(overlayLayout(1280, size, true).panelUnit, 0.0f);
        EXPECT_FALSE(overlayLayout(1280, size, true).gaugeShown);
    }
}

// The overlay's strokes: one pixel on an ordinary screen whatever the
// window's size; on a dense one as wide as the unit warrants, up to the
// content scale, and never under a pixel.
TEST(OverlayStrokes, OnePixelOnOrdinaryScreensWiderOnDenseOnes)
{
    struct Case { float unit, scale, width; } cases[] = {
        {3.0f, 1.0f, 1.0f}, {9.0f, 1.0f, 1.0f},     // 1280 x 720, and 4K at 96 dpi
        {6.0f, 2.0f, 2.0f}, {9.0f, 2.0f, 2.0f},     // 2560 x 1440 and 4K at 192 dpi
        {2.0f, 2.0f, 1.0f}, {4.5f, 1.5f, 1.5f},     // a small window; 144 dpi at 1080 high
        {6.0f, 0.5f, 1.0f}, {6.0f, NAN, 1.0f},      // odd scales a platform may report
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.unit) + " at " + std::to_string(c.scale));
        EXPECT_EQ(overlayStrokeWidth(c.unit, c.scale), c.width);
    }
}
