// The settings panel and the altitude gauge as a person sees them: the panel
// at start, gone after a quiet spell, back on any key; the gauge in the
// top-right corner after G; the panel's proportions on a resized window.
#include <gtest/gtest.h>
#include <algorithm>
#include <chrono>
#include <string>
#include "e2e.h"

namespace {

// The titles' yellow (0.95, 0.85, 0.35), however faint the anti-aliased
// stroke: green close to red, blue well below both. The sky, the orange
// ground and the green setting lines all fail it.
bool isTitleYellow(const unsigned char* p)
{
    int r = p[0], g = p[1], b = p[2];
    return r >= 60 && g * 4 >= r * 3 && g <= r && b * 10 <= r * 6;
}

// The overlay unit of a window h pixels high.
float unitOf(int h) { return std::max(2.0f, h / 240.0f); }

struct Box { int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1, count = 0; };

// The title-yellow pixels inside [x0, x1) x [y0, y1), with their bounds.
Box yellowIn(const Image& img, int x0, int y0, int x1, int y1)
{
    Box b;
    for (int y = std::max(0, y0); y < std::min(img.h, y1); y++)
        for (int x = std::max(0, x0); x < std::min(img.w, x1); x++)
            if (isTitleYellow(img.at(x, y))) {
                b.count++;
                b.x0 = std::min(b.x0, x); b.x1 = std::max(b.x1, x);
                b.y0 = std::min(b.y0, y); b.y1 = std::max(b.y1, y);
            }
    return b;
}

// The panel's title "MIRAZHUL": 8 cells of 5.5u from x = 4u, 6.6u high at y = 4u.
Box panelTitle(const Image& img)
{
    float u = unitOf(img.h);
    return yellowIn(img, 0, 0, (int)(60 * u), (int)(14 * u));
}

// The gauge's title "ALTITUDE": 8 cells of 5u from x = W - 77u, 6u high at y = 5u.
Box gaugeTitle(const Image& img)
{
    float u = unitOf(img.h);
    return yellowIn(img, img.w - (int)(80 * u), 0, img.w - (int)(30 * u), (int)(14 * u));
}

// A title is there when a good part of its strokes is.
bool titleShown(const Box& b) { return b.count >= 40; }

// Seconds on a steady clock.
double secondsNow()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

bool panelShown(const Image& img) { return titleShown(panelTitle(img)); }
bool panelGone(const Image& img) { return panelTitle(img).count == 0; }
bool gaugeShown(const Image& img) { return titleShown(gaugeTitle(img)); }

// The title as it was before a resize, and the window height asked for.
Box g_titleBefore;
int g_heightBefore = 0, g_wantHeight = 0;

// The title on img has the proportions of g_titleBefore scaled by the ratio
// of the units: the same place and size in units, within a pixel or two.
bool titleScaled(const Box& before, int heightBefore, const Box& after, int heightAfter)
{
    float ratio = unitOf(heightAfter) / unitOf(heightBefore);
    auto near = [](float a, float b, float tol) { return a - b <= tol && b - a <= tol; };
    return near(after.x0, before.x0 * ratio, 2) && near(after.y0, before.y0 * ratio, 2) &&
           near(after.x1 - after.x0, (before.x1 - before.x0) * ratio, 3) &&
           near(after.y1 - after.y0, (before.y1 - before.y0) * ratio, 3);
}

// The window has its new height and a frame drawn at it shows the title
// scaled (the first grabs after a resize may still hold an older frame).
bool panelScaledAtWantedHeight(const Image& img)
{
    return img.h == g_wantHeight && panelShown(img) &&
           titleScaled(g_titleBefore, g_heightBefore, panelTitle(img), img.h);
}

}  // namespace

// At start the panel is in the top-left corner; after 12 s without keys the
// corner is empty; any key, even one without a command, brings it back; G
// shows the gauge in the top-right corner, which the panel's fade leaves on.
TEST(OverlayOnScreen, PanelFadesAndReturnsAndGShowsTheGauge)
{
    double launched = secondsNow();
    Program p = launchProgram({});
    ASSERT_TRUE(waitForWindow(p, 60)) << programErrors(p);
    Image img;
    ASSERT_TRUE(waitForImage(p, panelShown, 60, &img)) << "no panel title at start";
    EXPECT_FALSE(gaugeShown(img)) << "the gauge is off until G";

    // Fully there for ten seconds after the start, which followed the launch.
    ASSERT_TRUE(waitForImage(p, panelGone, 60, &img)) << "the panel never faded";
    EXPECT_GE(secondsNow() - launched, 10.0) << "the panel went before ten quiet seconds";
    EXPECT_FALSE(gaugeShown(img));

    pressKey(p, "q");
    EXPECT_TRUE(waitForImage(p, panelShown, 30, &img)) << "a key did not wake the panel";

    pressKey(p, "g");
    EXPECT_TRUE(waitForImage(p, gaugeShown, 30, &img)) << "G did not show the gauge";
    EXPECT_TRUE(panelShown(img));
    ASSERT_TRUE(waitForImage(p, panelGone, 60, &img));
    EXPECT_TRUE(gaugeShown(img)) << "the gauge faded with the panel";

    pressKey(p, "Escape");
    EXPECT_EQ(waitForExit(p, 30), 0) << programErrors(p);
}

// On a window of another height the panel keeps its proportions: its title
// grows and shrinks with the height, H / 240 pixels per unit.
TEST(OverlayOnScreen, PanelScalesWithWindowHeight)
{
    Program p = launchProgram({});
    ASSERT_TRUE(waitForWindow(p, 60)) << programErrors(p);
    Image big;
    ASSERT_TRUE(waitForImage(p, panelShown, 60, &big));
    Box before = panelTitle(big);
    g_titleBefore = before;
    g_heightBefore = big.h;

    g_wantHeight = big.h * 2 / 3;
    shell("xdotool windowsize " + std::to_string(p.window) + " " + std::to_string(big.w) + " " +
          std::to_string(g_wantHeight) + " 2>/dev/null");
    focusWindow(p);
    pressKey(p, "q");
    Image small;
    bool scaled = waitForImage(p, panelScaledAtWantedHeight, 60, &small);
    if (!scaled) small = grabWindow(p);
    Box after = panelTitle(small);
    EXPECT_TRUE(scaled) << "window " << small.w << "x" << small.h << " (wanted height " << g_wantHeight
                        << "): title at " << after.x0 << "," << after.y0 << " size " << after.x1 - after.x0
                        << "x" << after.y1 - after.y0 << ", before at " << before.x0 << "," << before.y0
                        << " size " << before.x1 - before.x0 << "x" << before.y1 - before.y0;
    EXPECT_GT(before.x1 - before.x0, 100) << "title at 720 pixels is about 129 wide";

    pressKey(p, "Escape");
    EXPECT_EQ(waitForExit(p, 30), 0) << programErrors(p);
}
