// The recording's queue and the world's clock on a real GL context: at most
// eight frames held and every frame written whole and in order; while the
// step is fixed, the keys and the panel's fade follow the frames.
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>
#include <GLFW/glfw3.h>

#include "state/clock.h"
#include "app/keys.h"
#include "app/lifecycle.h"
#include "state/runstate.h"
#include "capture.h"
#include "capture/capture.h"
#include "e2e.h"
#include "frames.h"
#include "glcontext.h"
#include "overlay/overlay.h"
#include "overlay/panel.h"

namespace {

const int kW = 1280, kH = 720;

// Pixels that compress badly, different for every seed: encoding them is
// much slower than reading them back, so the queue fills.
std::vector<unsigned char> noise(uint32_t seed)
{
    std::vector<unsigned char> px((size_t)kW * kH * 3);
    uint32_t x = seed * 2654435761u + 1u;
    for (unsigned char& c : px) {
        x ^= x << 13; x ^= x >> 17; x ^= x << 5;
        c = (unsigned char)(x >> 24);
    }
    return px;
}

// Draws w x h pixels at the bottom-left corner of the back buffer.
void drawPixels(const unsigned char* px, int w, int h)
{
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glRasterPos2f(-1.0f, -1.0f);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glDrawPixels(w, h, GL_RGB, GL_UNSIGNED_BYTE, px);
}

// Frame n's mark: the bottom-left 16 pixels all of grey level n.
void drawMark(int n)
{
    std::vector<unsigned char> mark(16 * 3, (unsigned char)n);
    drawPixels(mark.data(), 16, 1);
}

}  // namespace

// Frames handed over faster than they can be compressed: the queue fills
// to its bound and no further, and every frame reaches the disk whole, in
// order, top row first.
TEST(Recording, HoldsAtMostEightFramesAndWritesThemAllInOrder)
{
    testGlContext(kW, kH);
    std::string dir = makeTempDir() + "/frames";
    g_recordDir = dir.c_str();
    ASSERT_TRUE(captureStart());
    ASSERT_TRUE(recording());
    // The noise is drawn once and each frame only marked, so that handing a
    // frame over is little more than reading it back.
    std::vector<unsigned char> drawn = noise(1);
    drawPixels(drawn.data(), kW, kH);
    const int frames = 40;
    for (int n = 1; n <= frames; n++) {
        drawMark(n);
        captureFrame(kW, kH);
    }
    recordFinish();
    g_recordDir = nullptr;

    EXPECT_EQ(recordPeakFramesHeld(), kRecordQueueFrames);
    ASSERT_EQ(namesIn(dir), framesUpTo(frames));
    Image seventh = readImageFile(dir + "/frame-000007.png");
    ASSERT_EQ(seventh.w, kW);
    ASSERT_EQ(seventh.h, kH);
    // Top row first: the image's last row is the bottom row drawn, marked 7.
    for (int i = 0; i < 16 * 3; i++) drawn[(size_t)i] = 7;
    bool same = true;
    for (int y = 0; y < kH && same; y++)
        same = std::equal(drawn.begin() + (size_t)(kH - 1 - y) * kW * 3,
                          drawn.begin() + (size_t)(kH - y) * kW * 3, seventh.rgb.begin() + (size_t)y * kW * 3);
    EXPECT_TRUE(same) << "frame 7 is not the pixels drawn for it, top row first";
}

// With the step fixed, a key stamps the world's time and the panel's ten
// awake seconds and its fade are counted in frames of 1/60 s, however fast
// they really pass. P leaves the stamp alone and gives one picture.
TEST(WorldClock, KeysAndThePanelFollowTheFramesWhileTheStepIsFixed)
{
    GLFWwindow* window = testGlContext(640, 360);
    fbWidth = 640;
    fbHeight = 360;
    std::string shots = makeTempDir();
    g_shotsDir = shots.c_str();
    clockFixStep(100.0);
    keyCB(window, GLFW_KEY_Q, 0, GLFW_PRESS, 0);
    EXPECT_EQ(g_lastInput, 100.0);
    clockEndFrame();
    Output io = captureOutput([&] {
        keyCB(window, GLFW_KEY_P, 0, GLFW_PRESS, 0);
        keyCB(window, GLFW_KEY_P, 0, GLFW_REPEAT, 0);
        captureFrame(640, 360);
    });
    EXPECT_EQ(g_lastInput, 100.0);
    EXPECT_EQ(namesIn(shots).size(), 1u) << io.err;
    g_shotsDir = nullptr;

    auto panelLines = [] {
        return captureFeedback([] {
            beginOverlay();
            drawSettingsPanel();
            endOverlay();
        }).size();
    };
    for (int f = 1; f < 599; f++) clockEndFrame();   // 9.98 s after the key
    EXPECT_GT(panelLines(), 0u);
    for (int f = 599; f < 700; f++) clockEndFrame(); // 11.67 s: faded out
    EXPECT_EQ(panelLines(), 0u);

    double before = worldClock();
    clockRunFree();
    EXPECT_FALSE(clockStepFixed());
    EXPECT_NEAR(worldClock(), before, 0.05);
}
