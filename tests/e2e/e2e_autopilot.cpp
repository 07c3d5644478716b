// The autopilot and the frame-time graph as a person meets them: the
// program runs under Xvfb, nothing is held down, the window's pixels are
// grabbed; X takes the controls back, F3 shows the graph.
#include <gtest/gtest.h>

#include "e2e.h"
#include "pictures.h"

namespace {

Image g_before;   // the grab a wait compares against

// Waits for the ground to keep moving with no key held: two grabs in a row
// that differ plainly.
bool keepsMoving(const Program& p, int grabs)
{
    for (int i = 0; i < grabs; i++) {
        if (!waitForImage(p, groundInView, 60, &g_before)) return false;
        Image next;
        bool moved = waitForImage(
            p, [](const Image& img) {
                return groundInView(img) && groundChange(g_before, img) > regionArea(groundQuarter(img)) / 50;
            }, 30, &next);
        if (!moved) return false;
    }
    return true;
}


// The graph's yellow wall-time strip in the bottom 120 rows: pixels bright
// in red and green, low in blue.
int yellowAtBottom(const Image& img)
{
    int yellow = 0;
    for (int y = img.h - 121; y >= 0 && y < img.h; y++)
        for (int x = 0; x < img.w; x++) {
            const unsigned char* px = img.at(x, y);
            yellow += px[0] > 150 && px[1] > 130 && px[2] < 120;
        }
    return yellow;
}

}  // namespace

// --autopilot flies from the start with no key held and the ground in
// view; X stops it, and the picture then stands still.
TEST(Autopilot, FliesByItselfUntilXStopsIt)
{
    Program p = startProgram("cactusFreq 0\n", {"--autopilot"});
    ASSERT_NE(p.window, 0u) << programErrors(p);
    EXPECT_TRUE(keepsMoving(p, 3)) << "the picture moves on its own";

    focusWindow(p);
    pressKey(p, "x");
    // Still: two grabs in a row alike, within a while of the press.
    Image still;
    bool stood = waitForImage(
        p, [](const Image& img) {
            bool same = groundInView(img) && groundChange(g_before, img) == 0;
            g_before = img;
            return same;
        }, 60, &still);
    EXPECT_TRUE(stood);
    Image later;
    ASSERT_TRUE(waitForImage(p, groundInView, 30, &later));
    EXPECT_EQ(groundChange(still, later), 0) << "nothing flies it any more";
    EXPECT_EQ(quitProgram(p), 0);
}


// F3 draws the graph along the bottom: its wall-time strip crosses the
// window, where the ground alone showed almost no such yellow.
TEST(Autopilot, F3ShowsTheFrameGraph)
{
    Program p = startProgram("cactusFreq 0\n");
    ASSERT_NE(p.window, 0u) << programErrors(p);
    ASSERT_TRUE(waitForImage(p, groundInView, 60, &g_before));
    EXPECT_LT(yellowAtBottom(g_before), g_before.w / 8);
    focusWindow(p);
    pressKey(p, "F3");
    Image after;
    bool shown = waitForImage(
        p, [](const Image& img) { return yellowAtBottom(img) > img.w / 2; }, 60, &after);
    EXPECT_TRUE(shown) << yellowAtBottom(after);
    EXPECT_EQ(quitProgram(p), 0);
}
