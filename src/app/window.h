// app/window.h -- the window the frame draws in.
//
// Normally a GLFW window of the program's own: 1280 x 720 times the
// monitor's content scale (2560 x 1440 at 192 dpi), or with --fullscreen
// the primary monitor, with --screensaver every monitor (app/monitor.h), titled
// "mirazhul", its context current with one swap per retrace, and the key,
// framebuffer-size, mouse and placement callbacks installed (a
// screensaver's wake-up callbacks instead of the keys' and mouse's).
//
// Inside a screensaver host such as xscreensaver, the host's own X11
// window instead (system/hostwindow.h): the program draws into it with a
// context of its own and follows its size; there is no GLFW window, and the
// `window` that main hands around stays null. The host ends the run with
// SIGTERM (system/process.h), and takes the keys and the pointer itself.
//
//   hostWindowArg(arg, next)   how many arguments, from arg on, name the
//       host's window: 1 for "--root" (or "-root"): the host's window, which
//       is XSCREENSAVER_WINDOW when that holds a window id (decimal or 0x
//       hex), as xscreensaver sets it, and the root window otherwise; 1 for
//       "--window-id=ID", ID decimal or 0x hex and not 0: that window; 2 for
//       "--window-id ID" or "-window-id ID" (next is ID, null when arg is
//       the last), as xscreensaver's settings dialog writes it. Each makes
//       the run a screensaver (app/screensaver.h) in the host's window; the
//       last window named counts. 0 for anything else, a window id option
//       with no number among them
//   glDoorArg(arg)       "--gl=fixed" (the default): the GL's own fixed
//       function draws; "--gl=core": the window's context is a GL 3.2 core
//       profile, forward-compatible, and the frame is drawn through the
//       door's shader path (gl/door.h), in a host's window too (GLX making
//       the core context on its visual). False for anything else
//   g_hostWindow         the run draws in a host's window
//   openWindow(fullscreen, &window)  after glfwInit: the window and its
//       current context (window null for the host's); false after one line
//       on standard error ("window creation failed", "cannot open a GL 3.2
//       core context: " and why, or "mirazhul: " and the reason the host's
//       window cannot be drawn in), GLFW terminated
//   windowShouldClose(window)   the run is asked to end (the close button,
//       Escape, a wake-up; the host's window gone)
//   windowFramebufferSize(window, &w, &h)  the framebuffer's size, pixels;
//       for the host's window its size now, the viewport following it
//   showFrame(window)    shows the finished frame and takes the events
//   askToClose(window)   ends the run at the end of this frame
//   closeWindow(window)  destroys the window, or lets go of the host's
#pragma once

struct GLFWwindow;

extern bool g_hostWindow;

int  hostWindowArg(const char* arg, const char* next);
bool glDoorArg(const char* arg);
bool openWindow(bool fullscreen, GLFWwindow** window);
bool windowShouldClose(GLFWwindow* window);
void windowFramebufferSize(GLFWwindow* window, int* w, int* h);
void showFrame(GLFWwindow* window);
void askToClose(GLFWwindow* window);
void closeWindow(GLFWwindow* window);
