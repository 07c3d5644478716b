// Flying over the ground as a person does: the program runs under Xvfb and
// openbox, the window's pixels are grabbed, W is held down on the keyboard.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

#include "e2e.h"

namespace {

// The part of the window the checks look at: the lower half, right of the
// settings panel (which stands in the top-left corner and fades out on its
// own), where the ground nearest the camera lies.
struct Region { int x0, y0, x1, y1; };
Region groundRegion(const Image& img) { return {img.w / 2, img.h / 2, img.w, img.h}; }

// The sky's clear colour (8, 5, 15), give or take rounding.
bool isSky(const unsigned char* px)
{
    return abs(px[0] - 8) + abs(px[1] - 5) + abs(px[2] - 15) <= 6;
}

// A line plainly brighter than the sky (unpainted pixels are black, darker).
bool isLine(const unsigned char* px) { return px[0] + px[1] + px[2] > 28 + 45; }

int countPixels(const Image& img, const Region& r, bool (*test)(const unsigned char*))
{
    int n = 0;
    for (int y = r.y0; y < r.y1; y++)
        for (int x = r.x0; x < r.x1; x++) n += test(img.at(x, y));
    return n;
}

// A drawn frame with the mesh in it: mostly sky between plenty of lines.
bool meshDrawn(const Image& img)
{
    if (img.w < 640 || img.h < 360) return false;
    Region r = groundRegion(img);
    int area = (r.x1 - r.x0) * (r.y1 - r.y0);
    return countPixels(img, r, isSky) > area / 4 && countPixels(img, r, isLine) > area / 100;
}

// Pixels of the ground region that differ between two grabs.
int changedPixels(const Image& a, const Image& b)
{
    if (a.w != b.w || a.h != b.h) return -1;
    Region r = groundRegion(a);
    int n = 0;
    for (int y = r.y0; y < r.y1; y++)
        for (int x = r.x0; x < r.x1; x++) {
            const unsigned char *p = a.at(x, y), *q = b.at(x, y);
            n += abs(p[0] - q[0]) + abs(p[1] - q[1]) + abs(p[2] - q[2]) > 30;
        }
    return n;
}

}  // namespace

// The first frames show the wire mesh in the ground's hue, brighter where
// the ground is higher: lines of several brightnesses in the lower half.
TEST(Flight, StartShowsTheMeshColouredByHeight)
{
    Program p = startProgram("cactusFreq 0\n");
    ASSERT_NE(p.window, 0u) << programErrors(p);   // only the ground, no cacti
    Image img;
    ASSERT_TRUE(waitForImage(p, meshDrawn, 60, &img)) << img.w << "x" << img.h;

    Region r = groundRegion(img);
    std::set<int> brightness;
    int orange = 0, lines = 0;
    for (int y = r.y0; y < r.y1; y++)
        for (int x = r.x0; x < r.x1; x++) {
            const unsigned char* px = img.at(x, y);
            if (!isLine(px)) continue;
            lines++;
            brightness.insert(px[0] / 16);
            // The default ground hue 0.075 is an orange: red over green over blue.
            orange += px[0] > px[1] && px[1] > px[2];
        }
    EXPECT_GT(lines, 0);
    EXPECT_GT(orange, lines * 3 / 4) << orange << " of " << lines << " line pixels orange";
    EXPECT_GE(brightness.size(), 4u) << "brightness levels among the lines";
    EXPECT_EQ(quitProgram(p), 0);
}

// With no key held the picture stands still; holding W for a moment makes
// the ground in the lower part of the window move.
TEST(Flight, HoldingWMovesTheGround)
{
    Program p = startProgram("cactusFreq 0\n");
    ASSERT_NE(p.window, 0u) << programErrors(p);
    Image first, still;
    ASSERT_TRUE(waitForImage(p, meshDrawn, 60, &first));
    ASSERT_TRUE(waitForImage(p, meshDrawn, 60, &still));
    EXPECT_EQ(changedPixels(first, still), 0) << "nothing held, nothing moves";

    focusWindow(p);
    keyDown(p, "w");
    static Image start;
    start = still;
    Image moved;
    bool changed = waitForImage(
        p, [](const Image& img) {
            Region r = groundRegion(img);
            return meshDrawn(img) && changedPixels(start, img) > (r.x1 - r.x0) * (r.y1 - r.y0) / 50;
        }, 60, &moved);
    keyUp(p, "w");
    EXPECT_TRUE(changed) << changedPixels(start, moved) << " pixels changed";
    EXPECT_EQ(quitProgram(p), 0);
}
