// The recording's off-screen frame on a real GL context: a frame drawn off
// screen is the frame the window itself would show at that size, pixel for
// pixel, whatever size the window has; the window shows it; and once the
// recording ends the window is drawn into again.
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>
#include <GLFW/glfw3.h>

#include "app/lifecycle.h"
#include "capture/capture.h"
#include "e2e.h"
#include "flight/flight.h"
#include "glcontext.h"
#include "glwindow.h"
#include "overlay/framegraph.h"
#include "overlay/overlay.h"
#include "overlay/panel.h"
#include "pictures.h"
#include "state/runstate.h"
#include "world.h"

namespace {

class OffscreenTest : public WorldTest {
protected:
    void TearDown() override
    {
        glfwMakeContextCurrent(testGlContext());
        g_recordDir = nullptr;
        WorldTest::TearDown();
    }
};

// One whole frame of the opening view at w x h, as the frame loop draws it:
// ground, cacti, the settings panel, the gauge and the frame-time graph.
void drawOpeningFrame(int w, int h)
{
    drawOpeningView(w, h);
    beginOverlay();
    drawAltitudeGauge();
    drawFrameGraph();
    endOverlay();
}

// The back buffer's w x h pixels, rows top to bottom as in an image file.
Image readWindow(int w, int h)
{
    Image img;
    img.w = w;
    img.h = h;
    std::vector<unsigned char> rows((size_t)w * h * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, rows.data());
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    for (int y = 0; y < h; y++)
        img.rgb.insert(img.rgb.end(), rows.begin() + (size_t)(h - 1 - y) * w * 3,
                       rows.begin() + (size_t)(h - y) * w * 3);
    return img;
}

// Pixels whose colour differs at all, and the largest difference of one
// channel; -1 and 256 when the sizes differ.
struct Difference { long pixels; int most; };
Difference compareImages(const Image& a, const Image& b)
{
    if (a.w != b.w || a.h != b.h) return {-1, 256};
    Difference d = {0, 0};
    for (size_t i = 0; i < a.rgb.size(); i += 3) {
        int most = 0;
        for (size_t c = i; c < i + 3; c++) most = std::max(most, std::abs(a.rgb[c] - b.rgb[c]));
        d.pixels += most > 0;
        d.most = std::max(d.most, most);
    }
    return d;
}

// A hidden window of its own, made for one size and current: a window
// resized after it was made may keep its old buffers for a while. Its
// context shares the test context's buffer objects, where the batches live.
GLFWwindow* freshWindow(int w, int h)
{
    GLFWwindow* window = hiddenWindow(w, h, "mirazhul-offscreen-test", testGlContext());
    glViewport(0, 0, w, h);
    setupFixedGlState();
    return window;
}

// Records one frame of the opening view at the size asked for, in a window
// of the given size; returns the frame as written, and the window's pixels.
Image recordOpeningFrame(const std::string& size, int windowW, int windowH, Image* window)
{
    std::string dir = makeTempDir() + "/frames";
    g_recordDir = dir.c_str();
    EXPECT_TRUE(captureArg(("--record-size=" + size).c_str()));
    EXPECT_TRUE(captureStart());
    EXPECT_TRUE(captureOpenFrames(windowW, windowH));
    int w = windowW, h = windowH;
    captureTarget(&w, &h);
    drawOpeningFrame(w, h);
    captureFrame(w, h);
    *window = readWindow(windowW, windowH);
    recordFinish();
    // The next frame after the recording is drawn in the window again.
    w = windowW;
    h = windowH;
    captureTarget(&w, &h);
    EXPECT_EQ(w, windowW);
    EXPECT_EQ(h, windowH);
    g_recordDir = nullptr;
    return readImageFile(dir + "/frame-000001.png");
}

}  // namespace

// A frame recorded off screen is the window's own frame at that size, pixel
// for pixel: at the window's size, and at a size of its own in a window of
// another shape (compared with a window of the frame's size). At the
// window's size the window shows the recorded frame exactly.
TEST_F(OffscreenTest, RecordedFramesAreTheWindowsOwnFramesPixelForPixel)
{
    struct Case { int frameW, frameH, windowW, windowH; } cases[] = {
        {320, 240, 640, 360},
        {640, 360, 640, 360},
        {1000, 600, 500, 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.frameW) + "x" + std::to_string(c.frameH) + " in " +
                     std::to_string(c.windowW) + "x" + std::to_string(c.windowH));
        resetWorld();
        g_showAlt = 1;
        g_showFrameGraph = 1;
        GLFWwindow* ownWindow = freshWindow(c.frameW, c.frameH);
        drawOpeningFrame(c.frameW, c.frameH);
        Image own = readWindow(c.frameW, c.frameH);
        glfwDestroyWindow(ownWindow);

        GLFWwindow* recordingWindow = freshWindow(c.windowW, c.windowH);
        Image window;
        Image frame = recordOpeningFrame(std::to_string(c.frameW) + "x" + std::to_string(c.frameH),
                                         c.windowW, c.windowH, &window);
        glfwDestroyWindow(recordingWindow);
        ASSERT_EQ(frame.w, c.frameW);
        ASSERT_EQ(frame.h, c.frameH);
        Difference d = compareImages(frame, own);

        EXPECT_EQ(d.pixels, 0) << "largest difference " << d.most;
        if (c.frameW == c.windowW && c.frameH == c.windowH) {
            Difference shown = compareImages(window, own);
            EXPECT_EQ(shown.pixels, 0) << "largest difference " << shown.most;
        }
    }
}

// A frame of another shape is shown whole in the window, centred and
// upright, the rest of the window sky: the window's middle square is the
// frame scaled, far closer to it than to the frame upside down.
TEST_F(OffscreenTest, TheWindowShowsAnotherSizeScaledWholeAndUpright)
{
    GLFWwindow* recordingWindow = freshWindow(640, 360);
    Image window;
    Image frame = recordOpeningFrame("320x320", 640, 360, &window);
    glfwDestroyWindow(recordingWindow);
    ASSERT_EQ(frame.w, 320);
    ASSERT_EQ(frame.h, 320);
    // The frame, 360 x 360 in the window from x = 140, against the frame
    // sampled at the nearest pixel, upright and upside down.
    long upright = 0, flipped = 0;
    for (int y = 0; y < 360; y++)
        for (int x = 140; x < 500; x++) {
            int fx = (x - 140) * 320 / 360, fy = y * 320 / 360;
            for (int c = 0; c < 3; c++) {
                upright += std::abs(window.at(x, y)[c] - frame.at(fx, fy)[c]);
                flipped += std::abs(window.at(x, y)[c] - frame.at(fx, 319 - fy)[c]);
            }
        }
    EXPECT_LT(upright * 3, flipped);
    for (int y = 0; y < 360; y++)
        for (int x : {0, 100, 139, 500, 600, 639}) EXPECT_TRUE(skyPixel(window.at(x, y))) << x << "," << y;
}
