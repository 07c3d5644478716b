// capture/offscreen.cpp -- the recording's frame drawn off screen, in a
// framebuffer object of the recording's own size, and shown in the window.
//
// The GL's framebuffer objects come from GL_ARB_framebuffer_object (the
// names without a suffix) or, on an older GL, GL_EXT_framebuffer_object with
// GL_EXT_framebuffer_blit (the names ending in EXT); both have the same
// calls and the same constants, so the door's one set of calls serves
// either (gdLoadFramebufferCalls).
//
// A GL may keep a window's rows top first and a framebuffer object's bottom
// first, and then rasterises the same line onto slightly different pixels in
// the two (Mesa does: about one pixel in nine of a frame differs, most by one
// level). Where the GL can turn its window coordinates upside down
// (GL_ARB_clip_control), the frame is drawn so, top row first as in the
// window, and comes out as the window's own frame would; the rows are turned
// back when the frame is read and shown.
#include "capture/parts.h"

#include <string>            // Required for: the reason a frame cannot be had
#include <GLFW/glfw3.h>      // Required for: glfwGetCurrentContext()
#include "gl/door.h"         // Required for: GL calls, the framebuffer calls

static unsigned ofFramebuffer = 0;      // 0 while the frame is drawn in the window
static unsigned ofColour = 0, ofDepth = 0;
static int      ofWidth = 0, ofHeight = 0;

// The largest width and height the GL draws into.
static int largestSide()
{
    int renderbuffer = 0, viewport[2] = {0, 0};
    gdGetIntegerv(GD_MAX_RENDERBUFFER_SIZE, &renderbuffer);
    gdGetIntegerv(GD_MAX_VIEWPORT_DIMS, viewport);
    int side = renderbuffer < viewport[0] ? renderbuffer : viewport[0];
    return side < viewport[1] ? side : viewport[1];
}

void offscreenClose()
{
    if (ofFramebuffer == 0) return;
    if (gdClipControlOffered()) gdClipControl(GD_LOWER_LEFT, GD_NEGATIVE_ONE_TO_ONE);
    gdBindFramebuffer(GD_FRAMEBUFFER, 0);
    gdDeleteFramebuffers(1, &ofFramebuffer);
    gdDeleteRenderbuffers(1, &ofColour);
    gdDeleteRenderbuffers(1, &ofDepth);
    ofFramebuffer = ofColour = ofDepth = 0;
}

std::string offscreenOpen(int width, int height)
{
    offscreenClose();
    // The calls are looked up through GLFW, which knows only its own windows.
    if (!glfwGetCurrentContext()) return "not while drawing in another program's window";
    if (!gdLoadFramebufferCalls()) return "the GL has no framebuffer objects";
    int side = largestSide();
    if (width > side || height > side)
        return "larger than the GL draws (" + std::to_string(side) + " pixels a side at most)";
    while (gdGetError() != GD_NO_ERROR) {}
    gdGenRenderbuffers(1, &ofColour);
    gdBindRenderbuffer(GD_RENDERBUFFER, ofColour);
    gdRenderbufferStorage(GD_RENDERBUFFER, GD_RGBA8, width, height);
    // The window's 24 bits of depth, so the lines hide one another alike.
    gdGenRenderbuffers(1, &ofDepth);
    gdBindRenderbuffer(GD_RENDERBUFFER, ofDepth);
    gdRenderbufferStorage(GD_RENDERBUFFER, GD_DEPTH_COMPONENT24, width, height);
    gdBindRenderbuffer(GD_RENDERBUFFER, 0);
    gdGenFramebuffers(1, &ofFramebuffer);
    gdBindFramebuffer(GD_FRAMEBUFFER, ofFramebuffer);
    gdFramebufferRenderbuffer(GD_FRAMEBUFFER, GD_COLOR_ATTACHMENT0, GD_RENDERBUFFER, ofColour);
    gdFramebufferRenderbuffer(GD_FRAMEBUFFER, GD_DEPTH_ATTACHMENT, GD_RENDERBUFFER, ofDepth);
    bool outOfMemory = gdGetError() == GD_OUT_OF_MEMORY;
    bool complete = gdCheckFramebufferStatus(GD_FRAMEBUFFER) == GD_FRAMEBUFFER_COMPLETE;
    gdBindFramebuffer(GD_FRAMEBUFFER, 0);
    if (outOfMemory || !complete) {
        offscreenClose();
        return outOfMemory ? "the GL has no memory for it" : "the GL cannot draw into a framebuffer of that size";
    }
    ofWidth = width;
    ofHeight = height;
    return "";
}

bool offscreenOpened()
{
    return ofFramebuffer != 0;
}

bool offscreenTopFirst()
{
    return gdClipControlOffered();
}

void offscreenBind()
{
    gdBindFramebuffer(GD_FRAMEBUFFER, ofFramebuffer);
    gdViewport(0, 0, ofWidth, ofHeight);
    if (gdClipControlOffered()) gdClipControl(GD_UPPER_LEFT, GD_NEGATIVE_ONE_TO_ONE);
}

// The frame fitted into the window whole, centred, keeping its shape; the
// rest of the window is cleared to the sky. At the window's own size it is a
// copy pixel for pixel.
void offscreenShow(int windowWidth, int windowHeight)
{
    if (gdClipControlOffered()) gdClipControl(GD_LOWER_LEFT, GD_NEGATIVE_ONE_TO_ONE);
    gdBindFramebuffer(GD_READ_FRAMEBUFFER, ofFramebuffer);
    gdBindFramebuffer(GD_DRAW_FRAMEBUFFER, 0);
    // A frame drawn top row first is shown turned back.
    int bottom = gdClipControlOffered() ? ofHeight : 0, top = gdClipControlOffered() ? 0 : ofHeight;
    if (windowWidth == ofWidth && windowHeight == ofHeight) {
        gdBlitFramebuffer(0, bottom, ofWidth, top, 0, 0, ofWidth, ofHeight, GD_COLOR_BUFFER_BIT, GD_NEAREST);
    } else if (windowWidth > 0 && windowHeight > 0) {
        gdClear(GD_COLOR_BUFFER_BIT);
        double scale = (double)windowWidth / ofWidth;
        if ((double)windowHeight / ofHeight < scale) scale = (double)windowHeight / ofHeight;
        int w = (int)(ofWidth * scale), h = (int)(ofHeight * scale);
        int x = (windowWidth - w) / 2, y = (windowHeight - h) / 2;
        gdBlitFramebuffer(0, bottom, ofWidth, top, x, y, x + w, y + h, GD_COLOR_BUFFER_BIT, GD_LINEAR);
    }
    gdBindFramebuffer(GD_FRAMEBUFFER, 0);
}
