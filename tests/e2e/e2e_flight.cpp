// Flying over the ground as a person does: the program runs under Xvfb and
// openbox, the window's pixels are grabbed, W is held down on the keyboard.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

#include "e2e.h"
#include "pictures.h"

// The first frames show the wire mesh in the ground's hue, brighter where
// the ground is higher: lines of several brightnesses in the lower half.
TEST(Flight, StartShowsTheMeshColouredByHeight)
{
    Program p = startProgram("cactusFreq 0\n");
    ASSERT_NE(p.window, 0u) << programErrors(p);   // only the ground, no cacti
    Image img;
    ASSERT_TRUE(waitForImage(p, groundInView, 60, &img)) << img.w << "x" << img.h;

    PictureRegion r = groundQuarter(img);
    std::set<int> brightness;
    int orange = 0, lines = 0;
    for (int y = r.y0; y < r.y1; y++)
        for (int x = r.x0; x < r.x1; x++) {
            const unsigned char* px = img.at(x, y);
            if (!linePixel(px)) continue;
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
    ASSERT_TRUE(waitForImage(p, groundInView, 60, &first));
    ASSERT_TRUE(waitForImage(p, groundInView, 60, &still));
    EXPECT_EQ(groundChange(first, still), 0) << "nothing held, nothing moves";

    focusWindow(p);
    keyDown(p, "w");
    static Image start;
    start = still;
    Image moved;
    bool changed = waitForImage(
        p, [](const Image& img) {
            PictureRegion r = groundQuarter(img);
            return groundInView(img) && groundChange(start, img) > regionArea(r) / 50;
        }, 60, &moved);
    keyUp(p, "w");
    EXPECT_TRUE(changed) << groundChange(start, moved) << " pixels changed";
    EXPECT_EQ(quitProgram(p), 0);
}
