// Mouse look as a person uses it, under Xvfb with xdotool: after X (full
// stop), a drag to the right with the right button held turns the view and
// the same drag back restores it; without the button the mouse turns
// nothing; while the button is held the pointer is kept inside the window
// (captured), and letting go frees it where it was.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "e2e.h"
#include "pictures.h"

namespace {

Image g_last;   // the grab a wait compares against

// Waits until two grabs in a row show the ground alike: the picture has
// settled. Returns the second.
Image settled(const Program& p)
{
    Image img;
    waitForImage(p, groundInView, 60, &g_last);
    waitForImage(
        p, [](const Image& next) {
            bool same = groundInView(next) && groundChange(g_last, next) == 0;
            g_last = next;
            return same;
        }, 60, &img);
    return img;
}

struct Point { int x = -1, y = -1; };

Point pointer()
{
    Point at;
    std::string out = shell("xdotool getmouselocation 2>/dev/null");
    sscanf(out.c_str(), "x:%d y:%d", &at.x, &at.y);
    return at;
}

// Moves the pointer by dx pixels in steps of 20, as a hand drags it, each
// step from wherever the pointer then is (a captured pointer is put back at
// the window's centre between frames).
void moveBy(int dx)
{
    int step = dx > 0 ? 20 : -20;
    for (int moved = 0; moved != dx; moved += step)
        shell("xdotool mousemove_relative -- " + std::to_string(step) + " 0 2>/dev/null; sleep 0.05");
}

bool inside(const WindowGeometry& g, Point at)
{
    return at.x >= g.x && at.x < g.x + g.w && at.y >= g.y && at.y < g.y + g.h;
}

}  // namespace

TEST(MouseLook, RightDragTurnsAndDragBackRestores)
{
    Program p = startProgram("cactusFreq 0\n");
    ASSERT_NE(p.window, 0u) << programErrors(p);
    focusWindow(p);
    WindowGeometry g = windowGeometry(p);
    shell("xdotool mousemove " + std::to_string(g.x + g.w / 2) + " " + std::to_string(g.y + g.h / 2));
    pressKey(p, "x");
    Image start = settled(p);

    // Without the button the mouse turns nothing.
    moveBy(200);
    moveBy(-200);
    Image unmoved = settled(p);
    EXPECT_EQ(groundChange(start, unmoved), 0);

    shell("xdotool mousedown 3");
    settled(p);   // the press has reached the program: the cursor is captured
    moveBy(200);
    Image turned = settled(p);

    int area = regionArea(groundQuarter(turned));
    EXPECT_GT(groundChange(start, turned), area / 50) << "a drag to the right turns the view";
    moveBy(-200);
    Image back = settled(p);
    EXPECT_LE(groundChange(start, back), area / 100) << "the drag back restores it";

    // Captured: a jump of the pointer outside the window does not leave it.
    Point centre = {g.x + g.w / 2, g.y + g.h / 2};
    std::string geometry = shell("xdotool getdisplaygeometry");
    Point screen;
    sscanf(geometry.c_str(), "%d %d", &screen.x, &screen.y);
    Point outside = {1, 1};
    if (inside(g, outside)) outside = {screen.x - 2, screen.y - 2};
    ASSERT_FALSE(inside(g, outside)) << "the window covers the screen";
    shell("xdotool mousemove " + std::to_string(outside.x) + " " + std::to_string(outside.y));
    EXPECT_TRUE(inside(g, pointer())) << "held inside the window while looking";

    // Let go: back where it was, and free to leave.
    shell("xdotool mouseup 3; sleep 0.5");
    Point released = pointer();
    EXPECT_NEAR(released.x, centre.x, 2);
    EXPECT_NEAR(released.y, centre.y, 2);
    shell("xdotool mousemove " + std::to_string(outside.x) + " " + std::to_string(outside.y));
    Point freed = pointer();
    EXPECT_EQ(freed.x, outside.x);
    EXPECT_EQ(freed.y, outside.y);
    EXPECT_EQ(quitProgram(p), 0);
}
