// system/hostwindow_win32.cpp -- a host's window on Windows, drawn in
// through WGL: the preview box of the Screen Saver Settings dialog.
//
// The host's window belongs to another program, so its pixel format is not
// ours to set: the drawing is in a child window of our own that covers the
// host's client area and follows its size, with the context on that. The
// child takes no input (the dialog keeps its keys and clicks) and goes
// with the host's window.
#include "system/hostwindow.h"

#include <cstdio>            // Required for: snprintf()
#include <windows.h>         // Required for: the child window, its DC, messages
#include <GL/gl.h>           // Required for: glFinish()

static HWND  hwHost = nullptr;    // the host's window
static HWND  hwChild = nullptr;   // ours inside it, drawn in
static HDC   hwDc = nullptr;
static HGLRC hwContext = nullptr;
static int   hwWidth = 0, hwHeight = 0;
static bool  hwCoreAsked = false;   // --gl=core: not made in a preview box

static const wchar_t kChildClass[] = L"mirazhul preview";

// The child lets every click through to the dialog and paints nothing of
// its own: the frames paint it.
static LRESULT CALLBACK onChildMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCHITTEST) return HTTRANSPARENT;
    if (message == WM_ERASEBKGND) return 1;
    if (message == WM_PAINT) { ValidateRect(window, nullptr); return 0; }
    return DefWindowProcW(window, message, wParam, lParam);
}

// The host's client area's size now; false once the host's window is gone.
static bool hostSize(int* w, int* h)
{
    RECT r;
    if (!IsWindow(hwHost) || !GetClientRect(hwHost, &r)) return false;
    *w = r.right - r.left;
    *h = r.bottom - r.top;
    return true;
}

// One frame per vertical retrace where the driver offers it, so that a
// preview does not spin the processor.
static void swapEveryRetrace()
{
    typedef BOOL (WINAPI *SwapInterval)(int);
    SwapInterval f = (SwapInterval)(void*)wglGetProcAddress("wglSwapIntervalEXT");
    if (f) f(1);
}

// Releases whatever opening had made when it fails halfway.
static bool failOpen(char* reason, const char* what, unsigned long id)
{
    snprintf(reason, 256, what, id);
    hostWindowClose();
    return false;
}

// The child window over the host's client area, and its pixel format.
static bool makeChild(int w, int h)
{
    HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSW cls = {};
    cls.style = CS_OWNDC;
    cls.lpfnWndProc = onChildMessage;
    cls.hInstance = instance;
    cls.lpszClassName = kChildClass;
    RegisterClassW(&cls);   // fails harmlessly when registered before
    hwChild = CreateWindowExW(0, kChildClass, L"mirazhul", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_DISABLED,
                              0, 0, w, h, hwHost, nullptr, instance, nullptr);
    if (!hwChild) return false;
    hwDc = GetDC(hwChild);
    PIXELFORMATDESCRIPTOR pfd = {};
    pfd.nSize = sizeof pfd;
    pfd.nVersion = 1;
    pfd.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    pfd.iPixelType = PFD_TYPE_RGBA;
    pfd.cColorBits = 24;
    pfd.cDepthBits = 24;
    pfd.iLayerType = PFD_MAIN_PLANE;
    int format = hwDc ? ChoosePixelFormat(hwDc, &pfd) : 0;
    return format && SetPixelFormat(hwDc, format, &pfd);
}

bool hostWindowOpen(unsigned long id, char* reason)
{
    if (id == 0) {
        snprintf(reason, 256, "drawing into the root window needs the X Window System");
        return false;
    }
    if (hwCoreAsked) {
        snprintf(reason, 256, "WGL makes no GL 3.2 core context in window %lu here", id);
        return false;
    }
    hwHost = (HWND)(ULONG_PTR)id;
    int w = 0, h = 0;
    if (!hostSize(&w, &h)) return failOpen(reason, "no window %lu to draw in", id);
    if (!makeChild(w, h)) return failOpen(reason, "window %lu has no OpenGL pixel format", id);
    hwContext = wglCreateContext(hwDc);
    if (!hwContext || !wglMakeCurrent(hwDc, hwContext))
        return failOpen(reason, "no OpenGL context for window %lu", id);
    hwWidth = w;
    hwHeight = h;
    swapEveryRetrace();
    return true;
}

void hostWindowSize(int* w, int* h)
{
    int nw = 0, nh = 0;
    if (hwChild && hostSize(&nw, &nh) && (nw != hwWidth || nh != hwHeight)) {
        hwWidth = nw;
        hwHeight = nh;
        MoveWindow(hwChild, 0, 0, nw, nh, FALSE);
    }
    *w = hwWidth;
    *h = hwHeight;
}

void hostWindowShow()
{
    if (hostWindowGone()) return;
    SwapBuffers(hwDc);
    // The child's own messages (painting, the dialog moving it) are taken
    // here, the run having no other message loop.
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

bool hostWindowGone()
{
    return !hwChild || !IsWindow(hwHost) || !IsWindow(hwChild);
}

void hostWindowClose()
{
    if (hwContext) {
        wglMakeCurrent(nullptr, nullptr);
        wglDeleteContext(hwContext);
        hwContext = nullptr;
    }
    if (hwDc) ReleaseDC(hwChild, hwDc);
    hwDc = nullptr;
    if (hwChild && IsWindow(hwChild)) DestroyWindow(hwChild);
    hwChild = nullptr;
    hwHost = nullptr;
}

void hostWindowAskCore()
{
    hwCoreAsked = true;
}

bool hostWindowNoCore()
{
    return hwCoreAsked;
}

// WGL names only what came after GL 1.1; the rest is opengl32.dll's own.
HostGlProc hostWindowProcAddress(const char* name)
{
    if (!hwContext) return nullptr;
    PROC p = wglGetProcAddress(name);
    if (p == nullptr || p == (PROC)1 || p == (PROC)2 || p == (PROC)3 || p == (PROC)-1)
        p = GetProcAddress(GetModuleHandleW(L"opengl32.dll"), name);
    return (HostGlProc)p;
}
