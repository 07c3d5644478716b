// Checks the end-to-end rig: the program starts under the test X server,
// shows its window and quits on Escape.
#include <gtest/gtest.h>
#include "e2e.h"

TEST(EndToEndRig, WindowAppearsAndEscapeQuits)
{
    Program p = launchProgram({});
    bool ok = waitForWindow(p, 30);
    printf("status %d err=%s out=%s\n", p.status, programErrors(p).c_str(), programOutput(p).c_str());
    ASSERT_TRUE(ok);
    WindowGeometry g = windowGeometry(p);
    printf("geometry %d %d %d %d\n", g.x, g.y, g.w, g.h);
    Image img = grabWindow(p);
    ASSERT_GT(img.w, 0);
    const unsigned char* px = img.at(img.w / 2, img.h / 2);
    printf("centre %d %d %d\n", px[0], px[1], px[2]);
    pressKey(p, "Escape");
    EXPECT_EQ(waitForExit(p, 20), 0);
}
