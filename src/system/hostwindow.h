// system/hostwindow.h -- drawing into a window that the host hands over.
//
// A screensaver host (xscreensaver) makes the window itself and hands its
// hack the window's id (or the root window) to draw in. The windowing
// library cannot adopt a window it did not make, so this one path talks to
// the window system itself: it opens the display, makes an OpenGL context of
// its own on the window's own visual and makes it current, and then gives
// the frame what the library gives it otherwise -- the window's size, the
// finished frame shown, and word when the window is gone. The window stays
// the host's: nothing is drawn over it before the first frame, its events
// are not taken, and closing leaves it standing.
//
// Only the X Window System's implementation does anything
// (hostwindow_x11.cpp, built where X11 is the window system); elsewhere
// (hostwindow_none.cpp) opening fails with a reason.
//
//   hostWindowOpen(id, reason)  opens window `id` (0: the root window of the
//       display's default screen) for drawing; false, with a one-line reason
//       in `reason` (at most 255 characters), when there is no display, no
//       such window, or no OpenGL on its visual
//   hostWindowSize(w, h)   the window's size now, pixels; it follows the
//       host's resizes
//   hostWindowShow()       shows the finished frame (swaps the buffers, or
//       on a single-buffered visual finishes the drawing)
//   hostWindowGone()       the window has been destroyed, or the display
//       connection has failed: the run should end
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
