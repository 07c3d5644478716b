// Bombs as a person drops them: Space typed into the running program under
// Xvfb and openbox, the mushroom cloud watched on the window's pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "e2e.h"

namespace {

double secondsNow()
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// The cloud is added onto the scene unfogged, so where its lines run the
// window grows much brighter than it was before the bomb; the crater that
// clears the cacti and flattens the ranges only darkens or dimly relights it.
Image g_before;                 // the window before any bomb
const int kBrighter = 300;      // rise of r + g + b that only the cloud gives
const int kCloudShows = 500;    // this many risen pixels: a cloud stands there
const int kCloudGone = 50;      // fewer: the window looks as it did

// Pixels in the upper half of the window (above the near ground) that are
// much brighter than before the bomb.
int risenPixels(const Image& img)
{
    if (img.w != g_before.w || img.h != g_before.h) return 0;
    int n = 0;
    for (int y = 0; y < img.h / 2; y++)
        for (int x = 0; x < img.w; x++) {
            const unsigned char* p = g_before.at(x, y);
            const unsigned char* q = img.at(x, y);
            n += (q[0] + q[1] + q[2]) - (p[0] + p[1] + p[2]) >= kBrighter;
        }
    return n;
}

bool cloudShows(const Image& img) { return risenPixels(img) >= kCloudShows; }

// Pixels of the upper half that differ plainly between two grabs.
int changedPixels(const Image& a, const Image& b)
{
    if (a.w != b.w || a.h != b.h || a.w == 0) return 1 << 30;
    int n = 0;
    for (int y = 0; y < a.h / 2; y++)
        for (int x = 0; x < a.w; x++) {
            const unsigned char* p = a.at(x, y);
            const unsigned char* q = b.at(x, y);
            n += abs((q[0] + q[1] + q[2]) - (p[0] + p[1] + p[2])) >= 24;
        }
    return n;
}

// A burning cloud moves every frame; with the camera at rest the window
// stands still once the last one is gone (the crater it leaves stays). Waits
// until four grabs over two seconds agree.
bool waitForStillWindow(const Program& p, double timeout)
{
    double end = secondsNow() + timeout;
    Image prev = grabWindow(p);
    int stillPairs = 0;
    while (secondsNow() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(600));
        Image next = grabWindow(p);
        stillPairs = changedPixels(prev, next) <= 20 ? stillPairs + 1 : 0;
        if (stillPairs == 3) return true;
        prev = next;
    }
    return false;
}

// The window once its first frames have settled: two grabs in a row that
// differ nowhere by the cloud's margin.
Image steadyWindow(const Program& p)
{
    g_before = grabWindow(p);
    double end = secondsNow() + 30.0;
    while (secondsNow() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        Image next = grabWindow(p);
        bool steady = next.w > 0 && risenPixels(next) <= kCloudGone;
        g_before = next;
        if (steady) break;
    }
    return g_before;
}

}  // namespace

// Space drops a bomb ahead: within a few seconds its cloud's bright,
// additive lines stand above the ground where there were none.
TEST(Bombs, SpaceRaisesACloudAheadWithinSeconds)
{
    Program p = startProgram();
    ASSERT_NE(p.window, 0u) << programErrors(p);
    ASSERT_GT(steadyWindow(p).w, 0);
    focusWindow(p);
    double pressed = secondsNow();
    pressKey(p, "space");
    Image last;
    bool shows = waitForImage(p, cloudShows, 30, &last);
    EXPECT_TRUE(shows) << "risen pixels " << risenPixels(last);
    printf("cloud showed %.1f s after the press\n", secondsNow() - pressed);
    EXPECT_EQ(quitProgram(p), 0);
}

// Holding Space drops one bomb only: key repeats drop nothing. Held for
// eight seconds, repeats would keep clouds burning until 20 s or more after
// the press; the one bomb's cloud (2.2 s fall, 12 s burn, faint at the end)
// is gone by about 14.2 s.
const int    kHoldSeconds = 8;
const double kOneBombGone = 18.0;

TEST(Bombs, HoldingSpaceDropsOneBomb)
{
    Program p = startProgram();
    ASSERT_NE(p.window, 0u) << programErrors(p);
    ASSERT_GT(steadyWindow(p).w, 0);
    focusWindow(p);
    double pressed = secondsNow();
    keyDown(p, "space");
    std::this_thread::sleep_for(std::chrono::seconds(kHoldSeconds));
    keyUp(p, "space");
    Image last;
    ASSERT_TRUE(waitForImage(p, cloudShows, 30, &last)) << "risen pixels " << risenPixels(last);
    ASSERT_TRUE(waitForStillWindow(p, 40));
    double gone = secondsNow() - pressed - 1.8;  // when the still grabs began
    printf("cloud gone %.1f s after the press\n", gone);
    EXPECT_LT(gone, kOneBombGone) << "the cloud lasted as if bombs kept dropping";
    EXPECT_EQ(quitProgram(p), 0);
}
