// capture/capture.cpp -- the start of the capture, where the frame is drawn
// while recording, and the frame's one read of its pixels for the
// screenshots and the recording.
#include "capture/capture.h"

#include <algorithm>         // Required for: std::swap_ranges()
#include <cstdio>            // Required for: fprintf(), stderr
#include <new>               // Required for: std::bad_alloc
#include <string>            // Required for: the reason a frame cannot be had
#include <vector>            // Required for: the screenshot's pixels
#include "gl/door.h"         // Required for: GL calls through the door

#include "capture/parts.h"
#include "capture/pngfile.h"
#include "overlay/oneline.h" // Required for: escapeControls()
#include "overlay/status.h"  // Required for: printAboveStatus()
#include "system/publish.h"  // Required for: readCreationMask()

static int  capShotsAsked = 0;          // P presses since the last frame was read
static bool capOffscreen = false;       // this frame is drawn in the off-screen framebuffer
static int  capWindowW = 0, capWindowH = 0;   // this frame's window framebuffer
static int  capFrameW = 0, capFrameH = 0;     // the off-screen frame's size

bool captureStart()
{
    readCreationMask();
    return recordOptionsValid() && shotsBegin() && (!g_recordDir || recordBegin());
}

bool captureOpenFrames(int width, int height)
{
    if (!recording()) return true;
    recordSize(&capFrameW, &capFrameH);
    if (capFrameW == 0) {
        // The window's size, made even (as video encoders need) and never
        // smaller than the smallest size asked for.
        capFrameW = width & ~1;
        capFrameH = height & ~1;
        if (capFrameW < kRecordSideMin) capFrameW = kRecordSideMin;
        if (capFrameH < kRecordSideMin) capFrameH = kRecordSideMin;
    }
    std::string why = offscreenOpen(capFrameW, capFrameH);
    if (why.empty()) return true;
    fprintf(stderr, "cannot record at %dx%d: %s\n", capFrameW, capFrameH, why.c_str());
    return false;
}

void captureTarget(int* width, int* height)
{
    capWindowW = *width;
    capWindowH = *height;
    capOffscreen = offscreenOpened() && recording();
    if (capOffscreen) {
        offscreenBind();
        *width = capFrameW;
        *height = capFrameH;
    } else if (offscreenOpened()) {
        // The recording has stopped: the window is drawn into again.
        offscreenClose();
        gdViewport(0, 0, *width, *height);
    }
}

void requestShot()
{
    capShotsAsked++;
}

// Puts the rows of a packed RGB image in the opposite order, in place.
static void turnRowsOver(int width, int height, unsigned char* pixels)
{
    size_t stride = (size_t)width * 3;
    for (int y = 0; y < height / 2; y++)
        std::swap_ranges(pixels + (size_t)y * stride, pixels + (size_t)(y + 1) * stride,
                         pixels + (size_t)(height - 1 - y) * stride);
}

// Reads from the frame just drawn; rows are packed tightly, so a width whose
// rows are not a multiple of 4 bytes reads right.
void readBackBuffer(int width, int height, unsigned char* out)
{
    int alignment = 4;
    gdGetIntegerv(GD_PACK_ALIGNMENT, &alignment);
    gdPixelStorei(GD_PACK_ALIGNMENT, 1);
    gdReadBuffer(capOffscreen ? GD_COLOR_ATTACHMENT0 : GD_BACK);
    gdReadPixels(0, 0, width, height, GD_RGB, GD_UNSIGNED_BYTE, out);
    gdPixelStorei(GD_PACK_ALIGNMENT, alignment);
    if (capOffscreen && offscreenTopFirst()) turnRowsOver(width, height, out);
}

// The screenshots' buffer at w x h, or null when the memory cannot be had.
static unsigned char* shotBuffer(int width, int height)
{
    static std::vector<unsigned char> shotPixels;
    try {
        shotPixels.resize((size_t)width * height * 3);
    } catch (const std::bad_alloc&) {
        std::vector<unsigned char>().swap(shotPixels);
        return nullptr;
    }
    return shotPixels.data();
}

// Reads the frame for the shots asked for and the recording, if either
// wants it.
static void takePictures(int width, int height)
{
    // A minimised window has nothing to show: shots wait for a frame that does.
    if (width <= 0 || height <= 0) return;
    bool shots = capShotsAsked > 0;
    bool frame = recording() && !recordingComplete();
    if (!shots && !frame) return;
    if (shots && !frame && shotsReadTheFrame()) {
        saveShots(nullptr, width, height, capShotsAsked);
        capShotsAsked = 0;
        return;
    }

    unsigned char* pixels = frame ? recordSlot(width, height) : nullptr;
    if (!pixels) {
        frame = false;
        if (!shots) return;
        pixels = shotBuffer(width, height);
    }
    if (!pixels) {
        std::string dir = shotsDirectory() ? shotsDirectory() : ".";
        std::string line = "screenshot could not be saved in " + escapeControls(dir) + ": no memory for a " +
                           std::to_string(width) + "x" + std::to_string(height) + " picture";
        for (int i = 0; i < capShotsAsked; i++) printAboveStatus(stderr, line.c_str());
        capShotsAsked = 0;
        return;
    }
    readBackBuffer(width, height, pixels);
    if (shots) saveShots(pixels, width, height, capShotsAsked);
    capShotsAsked = 0;
    if (frame) recordQueueSlot();
}

void captureFrame(int width, int height)
{
    takePictures(width, height);
    if (capOffscreen) offscreenShow(capWindowW, capWindowH);
}
