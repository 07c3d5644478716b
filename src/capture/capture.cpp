// capture/capture.cpp -- the options, and the frame's one read of its pixels
// for the screenshots and the recording.
#include "capture/capture.h"

#include <cstring>           // Required for: strncmp()
#include <vector>            // Required for: the screenshot's pixels
#include <GLFW/glfw3.h>      // Required for: GL calls through GLFW's GL header

#include "capture/parts.h"
#include "capture/pngfile.h"
#include "system/publish.h"  // Required for: readCreationMask()

const char* g_shotsDir = nullptr;
const char* g_recordDir = nullptr;

static int capShotsAsked = 0;   // P presses since the last frame was read

// "--NAME=DIR" with a DIR that is not empty: DIR, else null.
static const char* dirOption(const char* arg, const char* name)
{
    size_t len = strlen(name);
    if (strncmp(arg, name, len) != 0 || arg[len] != '=' || arg[len + 1] == '\0') return nullptr;
    return arg + len + 1;
}

bool captureArg(const char* arg)
{
    if (const char* dir = dirOption(arg, "--shots"))  { g_shotsDir = dir;  return true; }
    if (const char* dir = dirOption(arg, "--record")) { g_recordDir = dir; return true; }
    return false;
}

bool captureStart()
{
    readCreationMask();
    return !g_recordDir || recordBegin();
}

void requestShot()
{
    capShotsAsked++;
}

// Reads from the back buffer, where the frame about to be shown was drawn;
// rows are packed tightly, so a width whose rows are not a multiple of 4
// bytes reads right.
void readBackBuffer(int width, int height, unsigned char* out)
{
    GLint alignment = 4;
    glGetIntegerv(GL_PACK_ALIGNMENT, &alignment);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, out);
    glPixelStorei(GL_PACK_ALIGNMENT, alignment);
}

void captureFrame(int width, int height)
{
    // A minimised window has nothing to show: shots wait for a frame that does.
    if (width <= 0 || height <= 0) return;
    bool shots = capShotsAsked > 0;
    bool frame = recording();
    if (!shots && !frame) return;

    static std::vector<unsigned char> shotPixels;
    unsigned char* pixels = frame ? recordSlot(width, height) : nullptr;
    if (!pixels) {
        shotPixels.resize((size_t)width * height * 3);
        pixels = shotPixels.data();
        frame = false;
    }
    readBackBuffer(width, height, pixels);
    if (shots) saveShots(pixels, width, height, capShotsAsked);
    capShotsAsked = 0;
    if (frame) recordQueueSlot();
}
