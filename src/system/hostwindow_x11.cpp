// system/hostwindow_x11.cpp -- a host's X11 window, drawn in through GLX.
#include "system/hostwindow.h"

#include <cstdio>            // Required for: snprintf()
#include <cstring>           // Required for: strstr()
#include <X11/Xlib.h>        // Required for: the display, window attributes, errors
#include <X11/Xutil.h>       // Required for: XVisualInfo, XGetVisualInfo()
#include <GL/glx.h>          // Required for: the context on the window's visual

static Display*   hwDisplay = nullptr;
static Window     hwWindow = 0;
static GLXContext hwContext = nullptr;
static bool       hwDouble = false;    // the visual has a back buffer to swap
static bool       hwGone = false;      // the window or the connection is lost
static int        hwWidth = 0, hwHeight = 0;

// An X error (the host destroyed the window, most likely) is no reason to
// end the process at once, as Xlib's own handler would: the run ends at
// the end of the frame.
static int onXError(Display*, XErrorEvent*)
{
    hwGone = true;
    return 0;
}

// Reads the window's attributes, catching a window that is not there.
static bool readAttributes(XWindowAttributes* attr)
{
    bool before = hwGone;
    hwGone = false;
    Status ok = XGetWindowAttributes(hwDisplay, hwWindow, attr);
    XSync(hwDisplay, False);
    bool lost = hwGone || !ok;
    hwGone = before || lost;
    return !lost;
}

// Asks for one frame per vertical retrace where the driver offers it, so
// that a screensaver does not spin the processor; without it frames run free.
static void swapEveryRetrace()
{
    typedef void (*SwapExt)(Display*, GLXDrawable, int);
    typedef int (*SwapMesa)(unsigned);
    const char* ext = glXQueryExtensionsString(hwDisplay, DefaultScreen(hwDisplay));
    if (ext && strstr(ext, "GLX_EXT_swap_control")) {
        SwapExt f = (SwapExt)glXGetProcAddressARB((const GLubyte*)"glXSwapIntervalEXT");
        if (f) { f(hwDisplay, hwWindow, 1); return; }
    }
    if (ext && strstr(ext, "GLX_MESA_swap_control")) {
        SwapMesa f = (SwapMesa)glXGetProcAddressARB((const GLubyte*)"glXSwapIntervalMESA");
        if (f) f(1);
    }
}

// Releases whatever opening had made when it fails halfway.
static bool failOpen(char* reason, const char* what, unsigned long id)
{
    snprintf(reason, 256, what, id);
    hostWindowClose();
    return false;
}

bool hostWindowOpen(unsigned long id, char* reason)
{
    hwDisplay = XOpenDisplay(nullptr);
    if (!hwDisplay) {
        snprintf(reason, 256, "cannot open the X display");
        return false;
    }
    XSetErrorHandler(onXError);
    hwGone = false;
    hwWindow = id ? (Window)id : RootWindow(hwDisplay, DefaultScreen(hwDisplay));

    XWindowAttributes attr;
    if (!readAttributes(&attr)) return failOpen(reason, "no window 0x%lx to draw in", hwWindow);
    if (attr.c_class == InputOnly)
        return failOpen(reason, "window 0x%lx takes input only: nothing can be drawn in it", hwWindow);

    XVisualInfo wanted = {};
    wanted.visualid = XVisualIDFromVisual(attr.visual);
    int count = 0;
    XVisualInfo* vi = XGetVisualInfo(hwDisplay, VisualIDMask, &wanted, &count);
    int useGl = 0, doubleBuffer = 0;
    if (vi) {
        glXGetConfig(hwDisplay, vi, GLX_USE_GL, &useGl);
        glXGetConfig(hwDisplay, vi, GLX_DOUBLEBUFFER, &doubleBuffer);
    }
    if (!vi || !useGl) {
        if (vi) XFree(vi);
        return failOpen(reason, "window 0x%lx has no OpenGL visual", hwWindow);
    }
    hwContext = glXCreateContext(hwDisplay, vi, nullptr, True);
    XFree(vi);
    if (!hwContext || !glXMakeCurrent(hwDisplay, hwWindow, hwContext))
        return failOpen(reason, "no OpenGL context for window 0x%lx", hwWindow);
    hwDouble = doubleBuffer != 0;
    hwWidth = attr.width;
    hwHeight = attr.height;
    swapEveryRetrace();
    return true;
}

void hostWindowSize(int* w, int* h)
{
    XWindowAttributes attr;
    if (!hwGone && readAttributes(&attr)) {
        hwWidth = attr.width;
        hwHeight = attr.height;
    }
    *w = hwWidth;
    *h = hwHeight;
}

void hostWindowShow()
{
    if (hwGone) return;
    if (hwDouble) glXSwapBuffers(hwDisplay, hwWindow);
    else glFinish();
}

bool hostWindowGone() { return hwGone; }

void hostWindowClose()
{
    if (!hwDisplay) return;
    if (hwContext) {
        glXMakeCurrent(hwDisplay, None, nullptr);
        glXDestroyContext(hwDisplay, hwContext);
        hwContext = nullptr;
    }
    XCloseDisplay(hwDisplay);
    hwDisplay = nullptr;
}
