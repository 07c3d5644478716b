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
static bool       hwCore = false;      // the context asked for is a GL 3.2 core profile
static bool       hwNoCore = false;    // ... and GLX could not make it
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
// True when GLX's list of extensions names ext.
static bool glxOffers(const char* ext)
{
    const char* list = glXQueryExtensionsString(hwDisplay, DefaultScreen(hwDisplay));
    size_t n = strlen(ext);
    for (const char* p = list ? strstr(list, ext) : nullptr; p; p = strstr(p + n, ext))
        if ((p == list || p[-1] == ' ') && (p[n] == ' ' || p[n] == '\0')) return true;
    return false;
}

// A GL 3.2 core context, forward-compatible, on the frame buffer
// configuration of the visual; null where GLX cannot make one.
static GLXContext createCoreContext(VisualID visual)
{
    typedef GLXContext (*CreateWithAttributes)(Display*, GLXFBConfig, GLXContext, Bool, const int*);
    if (!glxOffers("GLX_ARB_create_context_profile")) return nullptr;
    CreateWithAttributes create = (CreateWithAttributes)glXGetProcAddressARB(
        (const GLubyte*)"glXCreateContextAttribsARB");
    int count = 0;
    GLXFBConfig* configs = glXGetFBConfigs(hwDisplay, DefaultScreen(hwDisplay), &count);
    GLXFBConfig chosen = nullptr;
    for (int i = 0; i < count && !chosen; i++) {
        int id = 0;
        glXGetFBConfigAttrib(hwDisplay, configs[i], GLX_VISUAL_ID, &id);
        if ((VisualID)id == visual) chosen = configs[i];
    }
    const int attributes[] = {GLX_CONTEXT_MAJOR_VERSION_ARB, 3, GLX_CONTEXT_MINOR_VERSION_ARB, 2,
                              GLX_CONTEXT_PROFILE_MASK_ARB, GLX_CONTEXT_CORE_PROFILE_BIT_ARB,
                              GLX_CONTEXT_FLAGS_ARB, GLX_CONTEXT_FORWARD_COMPATIBLE_BIT_ARB, None};
    GLXContext context = create && chosen ? create(hwDisplay, chosen, nullptr, True, attributes) : nullptr;
    if (configs) XFree(configs);
    XSync(hwDisplay, False);
    hwGone = false;   // a refusal comes as an X error, which is not the window's loss
    return context;
}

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
    hwNoCore = false;
    hwContext = hwCore ? createCoreContext(vi->visualid) : glXCreateContext(hwDisplay, vi, nullptr, True);
    XFree(vi);
    if (hwCore && !hwContext) {
        hwNoCore = true;
        return failOpen(reason, "GLX makes no GL 3.2 core context on window 0x%lx", hwWindow);
    }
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

void hostWindowAskCore() { hwCore = true; }

bool hostWindowNoCore() { return hwNoCore; }

HostGlProc hostWindowProcAddress(const char* name)
{
    return glXGetProcAddressARB((const GLubyte*)name);
}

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
