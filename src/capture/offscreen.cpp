// capture/offscreen.cpp -- the recording's frame drawn off screen, in a
// framebuffer object of the recording's own size, and shown in the window.
//
// The GL's framebuffer objects come from GL_ARB_framebuffer_object (the
// names without a suffix) or, on an older GL, GL_EXT_framebuffer_object with
// GL_EXT_framebuffer_blit (the names ending in EXT); both have the same
// calls and the same constants, so one set of pointers serves either.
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
#include <GLFW/glfw3.h>      // Required for: GL calls, glfwGetProcAddress(), glfwExtensionSupported()

static PFNGLGENFRAMEBUFFERSEXTPROC          ofGenFramebuffers;
static PFNGLBINDFRAMEBUFFEREXTPROC          ofBindFramebuffer;
static PFNGLDELETEFRAMEBUFFERSEXTPROC       ofDeleteFramebuffers;
static PFNGLFRAMEBUFFERRENDERBUFFEREXTPROC  ofFramebufferRenderbuffer;
static PFNGLCHECKFRAMEBUFFERSTATUSEXTPROC   ofCheckFramebufferStatus;
static PFNGLGENRENDERBUFFERSEXTPROC         ofGenRenderbuffers;
static PFNGLBINDRENDERBUFFEREXTPROC         ofBindRenderbuffer;
static PFNGLDELETERENDERBUFFERSEXTPROC      ofDeleteRenderbuffers;
static PFNGLRENDERBUFFERSTORAGEEXTPROC      ofRenderbufferStorage;
static PFNGLBLITFRAMEBUFFEREXTPROC          ofBlitFramebuffer;
static PFNGLCLIPCONTROLPROC                 ofClipControl;   // null without GL_ARB_clip_control

static GLuint ofFramebuffer = 0;        // 0 while the frame is drawn in the window
static GLuint ofColour = 0, ofDepth = 0;
static int    ofWidth = 0, ofHeight = 0;

// Loads the calls under one suffix ("" or "EXT"); false when one is missing.
static bool loadCalls(const std::string& suffix)
{
    auto get = [&](const char* name) { return glfwGetProcAddress((name + suffix).c_str()); };
    ofGenFramebuffers = (PFNGLGENFRAMEBUFFERSEXTPROC)get("glGenFramebuffers");
    ofBindFramebuffer = (PFNGLBINDFRAMEBUFFEREXTPROC)get("glBindFramebuffer");
    ofDeleteFramebuffers = (PFNGLDELETEFRAMEBUFFERSEXTPROC)get("glDeleteFramebuffers");
    ofFramebufferRenderbuffer = (PFNGLFRAMEBUFFERRENDERBUFFEREXTPROC)get("glFramebufferRenderbuffer");
    ofCheckFramebufferStatus = (PFNGLCHECKFRAMEBUFFERSTATUSEXTPROC)get("glCheckFramebufferStatus");
    ofGenRenderbuffers = (PFNGLGENRENDERBUFFERSEXTPROC)get("glGenRenderbuffers");
    ofBindRenderbuffer = (PFNGLBINDRENDERBUFFEREXTPROC)get("glBindRenderbuffer");
    ofDeleteRenderbuffers = (PFNGLDELETERENDERBUFFERSEXTPROC)get("glDeleteRenderbuffers");
    ofRenderbufferStorage = (PFNGLRENDERBUFFERSTORAGEEXTPROC)get("glRenderbufferStorage");
    ofBlitFramebuffer = (PFNGLBLITFRAMEBUFFEREXTPROC)get("glBlitFramebuffer");
    return ofGenFramebuffers && ofBindFramebuffer && ofDeleteFramebuffers &&
           ofFramebufferRenderbuffer && ofCheckFramebufferStatus && ofGenRenderbuffers &&
           ofBindRenderbuffer && ofDeleteRenderbuffers && ofRenderbufferStorage && ofBlitFramebuffer;
}

// The framebuffer calls of the current context; false when it has none.
static bool haveFramebufferCalls()
{
    ofClipControl = glfwExtensionSupported("GL_ARB_clip_control")
                        ? (PFNGLCLIPCONTROLPROC)glfwGetProcAddress("glClipControl")
                        : nullptr;
    if (glfwExtensionSupported("GL_ARB_framebuffer_object") && loadCalls("")) return true;
    return glfwExtensionSupported("GL_EXT_framebuffer_object") &&
           glfwExtensionSupported("GL_EXT_framebuffer_blit") && loadCalls("EXT");
}

// The largest width and height the GL draws into.
static int largestSide()
{
    GLint renderbuffer = 0, viewport[2] = {0, 0};
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE_EXT, &renderbuffer);
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, viewport);
    GLint side = renderbuffer < viewport[0] ? renderbuffer : viewport[0];
    return side < viewport[1] ? side : viewport[1];
}

void offscreenClose()
{
    if (ofFramebuffer == 0) return;
    if (ofClipControl) ofClipControl(GL_LOWER_LEFT, GL_NEGATIVE_ONE_TO_ONE);
    ofBindFramebuffer(GL_FRAMEBUFFER_EXT, 0);
    ofDeleteFramebuffers(1, &ofFramebuffer);
    ofDeleteRenderbuffers(1, &ofColour);
    ofDeleteRenderbuffers(1, &ofDepth);
    ofFramebuffer = ofColour = ofDepth = 0;
}

std::string offscreenOpen(int width, int height)
{
    offscreenClose();
    // The calls are looked up through GLFW, which knows only its own windows.
    if (!glfwGetCurrentContext()) return "not while drawing in another program's window";
    if (!haveFramebufferCalls()) return "the GL has no framebuffer objects";
    int side = largestSide();
    if (width > side || height > side)
        return "larger than the GL draws (" + std::to_string(side) + " pixels a side at most)";
    while (glGetError() != GL_NO_ERROR) {}
    ofGenRenderbuffers(1, &ofColour);
    ofBindRenderbuffer(GL_RENDERBUFFER_EXT, ofColour);
    ofRenderbufferStorage(GL_RENDERBUFFER_EXT, GL_RGBA8, width, height);
    // The window's 24 bits of depth, so the lines hide one another alike.
    ofGenRenderbuffers(1, &ofDepth);
    ofBindRenderbuffer(GL_RENDERBUFFER_EXT, ofDepth);
    ofRenderbufferStorage(GL_RENDERBUFFER_EXT, GL_DEPTH_COMPONENT24, width, height);
    ofBindRenderbuffer(GL_RENDERBUFFER_EXT, 0);
    ofGenFramebuffers(1, &ofFramebuffer);
    ofBindFramebuffer(GL_FRAMEBUFFER_EXT, ofFramebuffer);
    ofFramebufferRenderbuffer(GL_FRAMEBUFFER_EXT, GL_COLOR_ATTACHMENT0_EXT, GL_RENDERBUFFER_EXT, ofColour);
    ofFramebufferRenderbuffer(GL_FRAMEBUFFER_EXT, GL_DEPTH_ATTACHMENT_EXT, GL_RENDERBUFFER_EXT, ofDepth);
    bool outOfMemory = glGetError() == GL_OUT_OF_MEMORY;
    bool complete = ofCheckFramebufferStatus(GL_FRAMEBUFFER_EXT) == GL_FRAMEBUFFER_COMPLETE_EXT;
    ofBindFramebuffer(GL_FRAMEBUFFER_EXT, 0);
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
    return ofClipControl != nullptr;
}

void offscreenBind()
{
    ofBindFramebuffer(GL_FRAMEBUFFER_EXT, ofFramebuffer);
    glViewport(0, 0, ofWidth, ofHeight);
    if (ofClipControl) ofClipControl(GL_UPPER_LEFT, GL_NEGATIVE_ONE_TO_ONE);
}

// The frame fitted into the window whole, centred, keeping its shape; the
// rest of the window is cleared to the sky. At the window's own size it is a
// copy pixel for pixel.
void offscreenShow(int windowWidth, int windowHeight)
{
    if (ofClipControl) ofClipControl(GL_LOWER_LEFT, GL_NEGATIVE_ONE_TO_ONE);
    ofBindFramebuffer(GL_READ_FRAMEBUFFER_EXT, ofFramebuffer);
    ofBindFramebuffer(GL_DRAW_FRAMEBUFFER_EXT, 0);
    // A frame drawn top row first is shown turned back.
    int bottom = ofClipControl ? ofHeight : 0, top = ofClipControl ? 0 : ofHeight;
    if (windowWidth == ofWidth && windowHeight == ofHeight) {
        ofBlitFramebuffer(0, bottom, ofWidth, top, 0, 0, ofWidth, ofHeight, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    } else if (windowWidth > 0 && windowHeight > 0) {
        glClear(GL_COLOR_BUFFER_BIT);
        double scale = (double)windowWidth / ofWidth;
        if ((double)windowHeight / ofHeight < scale) scale = (double)windowHeight / ofHeight;
        int w = (int)(ofWidth * scale), h = (int)(ofHeight * scale);
        int x = (windowWidth - w) / 2, y = (windowHeight - h) / 2;
        ofBlitFramebuffer(0, bottom, ofWidth, top, x, y, x + w, y + h, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    }
    ofBindFramebuffer(GL_FRAMEBUFFER_EXT, 0);
}
