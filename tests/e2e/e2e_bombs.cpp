// Bombs as a person drops them: Space typed into the running program under
// Xvfb and openbox, the mushroom cloud watched on the window's pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>
#include <unistd.h>

#include "capture/capture.h"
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

// Pixels whose r + g + b differs by at least `by` between two pictures of one
// size (every pixel when the sizes differ).
int movedPixels(const Image& a, const Image& b, int by)
{
    if (a.w != b.w || a.h != b.h) return a.w * a.h + 1;
    int n = 0;
    for (size_t i = 0; i + 2 < a.rgb.size(); i += 3)
        n += abs((a.rgb[i] + a.rgb[i + 1] + a.rgb[i + 2]) - (b.rgb[i] + b.rgb[i + 1] + b.rgb[i + 2])) >= by;
    return n;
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

namespace {

// The recording's frames: frame N shows the world at N/60 s of the
// program's own clock, however slowly the machine draws it.
std::string recordedFrame(const std::string& dir, int n)
{
    char name[32];
    snprintf(name, sizeof name, "/frame-%06d.png", n);
    return dir + name;
}

// The number of the latest frame the recording in dir has written (0 before
// the first). Frames before it that are not in `keep` are removed on the
// way, so that a long recording takes little room.
int latestFrame(const std::string& dir, const std::vector<int>& keep)
{
    std::vector<int> numbers;
    for (const std::string& n : namesIn(dir))
        if (n.size() == 16 && n.compare(0, 6, "frame-") == 0) numbers.push_back(atoi(n.c_str() + 6));
    int latest = numbers.empty() ? 0 : *std::max_element(numbers.begin(), numbers.end());
    for (int n : numbers)
        if (n < latest && std::find(keep.begin(), keep.end(), n) == keep.end())
            remove(recordedFrame(dir, n).c_str());
    return latest;
}

// A burning cloud moves in every frame; the crater it leaves, the camera at
// rest and the panel fading (a few levels a frame) stand still. So the
// pixels that change plainly over kMotionStep frames from frame n on are the
// cloud's.
const int kMotionStep = 2;
const int kCloudMoves = 200;    // a cloud burns: over a thousand seen
const int kStill = 20;          // none burns: none seen

int cloudMotion(const std::string& dir, int n)
{
    Image a = readImageFile(recordedFrame(dir, n));
    Image b = readImageFile(recordedFrame(dir, n + kMotionStep));
    return a.w == 0 ? -1 : movedPixels(a, b, 60);
}

// Waits until the recording has written frame n (or the program has ended).
bool waitForFrame(Program& p, const std::string& dir, int n, const std::vector<int>& keep)
{
    std::vector<int> kept = keep;
    kept.push_back(n);
    for (int polls = 0; polls < 6000 && !hasEnded(p); polls++) {   // ten minutes at most
        if (latestFrame(dir, kept) >= n && access(recordedFrame(dir, n).c_str(), F_OK) == 0) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}

}  // namespace

// Holding Space drops one bomb only: key repeats drop nothing. The flight is
// recorded, so the world steps 1/60 s a frame and the frames tell its time.
// Space is held for five seconds of it; repeats would keep dropping bombs,
// whose clouds would still burn 16 s after the press, when the one bomb's
// cloud (2.2 s fall, 12 s burn) has long gone.
TEST(Bombs, HoldingSpaceDropsOneBomb)
{
    const int kFps = 60, kHold = 5 * kFps, kBurning = 6 * kFps, kGone = 16 * kFps;
    // A small window over a near, bare desert draws and records quickly.
    std::string home = makeTempDir();
    writeFile(home + "/.mirazhul.cfg", "cactusFreq 0\nviewRadius 40\n");
    std::string dir = home + "/frames";
    Program p = launchProgram({"--record=" + dir}, home);
    ASSERT_TRUE(waitForWindow(p, 60)) << programErrors(p);
    shell("xdotool windowsize " + std::to_string(p.window) + " 480 270");
    ASSERT_TRUE(waitForOutput(p, "rDist=", 60));
    ASSERT_TRUE(waitForFrame(p, dir, 1, {}));
    int resized = latestFrame(dir, {}) + 2 * kRecordQueueFrames;
    ASSERT_TRUE(waitForFrame(p, dir, resized, {}));
    focusWindow(p);
    int pressed = latestFrame(dir, {});   // the press is read at this frame or a few later
    std::vector<int> keep = {pressed + kBurning, pressed + kBurning + kMotionStep, pressed + kGone,
                             pressed + kGone + kMotionStep};
    keyDown(p, "space");
    ASSERT_TRUE(waitForFrame(p, dir, pressed + kHold, keep));
    keyUp(p, "space");
    ASSERT_TRUE(waitForFrame(p, dir, pressed + kGone + kMotionStep, keep));
    int burning = cloudMotion(dir, pressed + kBurning);
    int gone = cloudMotion(dir, pressed + kGone);
    printf("pixels moving: %d 6 s after the press, %d 16 s after it\n", burning, gone);
    EXPECT_GE(burning, kCloudMoves);
    EXPECT_LE(gone, kStill) << "a cloud still burned as if bombs kept dropping";
    EXPECT_EQ(quitProgram(p), 0);
}
