// system/hostwindow.h -- drawing into a window that a screensaver host hands over.
//
// A host (xscreensaver) makes the window itself and hands its hack the id,
// or the root window, to draw in. GLFW cannot adopt a window it did not
// make, so this path talks to the window system itself: it makes an OpenGL
// context of its own on the window's visual, current on that window. The
// window stays the host's: nothing is drawn on it before the first frame,
// its events are not taken, and closing leaves it standing. hostwindow_x11.cpp
// does it through X11 and GLX; hostwindow_none.cpp, built where X11 is not
// the window system, declines with a reason.
//
//   hostWindowOpen(id, reason)  opens window id (0: the root window of the default screen) for
//                          drawing; false with a one-line reason in reason (at most 255 characters)
//                          when the window cannot be drawn in
//   hostWindowSize(w, h)   the window's size now in pixels, following the host's resizes
//   hostWindowShow()       shows the finished frame (a swap, or on a single-buffered visual glFinish)
//   hostWindowGone()       whether the window or the display connection is lost: the run should end
//   hostWindowClose()      releases the context and the display connection
//   hostWindowAskCore()    the next hostWindowOpen makes a GL 3.2 core
//       context, forward-compatible, on the window's visual instead of the
//       default one; where GLX cannot, opening fails ("GLX makes no GL 3.2
//       core context on window 0x...") and hostWindowNoCore() is true
//   hostWindowProcAddress(name)  the GL function of that name for the
//       host's context (null when there is none), as the GL's loaders ask
#pragma once

typedef void (*HostGlProc)();

bool hostWindowOpen(unsigned long id, char* reason);
void hostWindowSize(int* w, int* h);
void hostWindowShow();
bool hostWindowGone();
void hostWindowClose();
void hostWindowAskCore();
bool hostWindowNoCore();
HostGlProc hostWindowProcAddress(const char* name);
