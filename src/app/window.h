// app/window.h -- the window the frame draws in.
//
// Normally a GLFW window of the program's own: 1280 x 720 times the
// monitor's content scale (2560 x 1440 at 192 dpi), or with --fullscreen
// the primary monitor, with --screensaver every monitor (app/monitor.h),
// titled "mirazhul", its context current with one swap per retrace, and the key,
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
//       host's window (next: the following one, or null): 1 for "--root" or
//       "-root" (XSCREENSAVER_WINDOW when it holds an id, else the root
//       window), 1 for "--window-id=ID", 2 for "--window-id ID" or
//       "-window-id ID" (ID decimal or 0x hex, not 0); each makes the run a
//       screensaver, the last named counting; 0 for anything else
//       (tests/test_cmdline.cpp)
//   glDoorArg(arg)       "--gl=auto" (the default: shader on a software
//       renderer where it can be had, else fixed), "--gl=fixed" (the GL's
//       fixed function), "--gl=shader" (the door's shader path on the
//       ordinary context, lines drawn in the coverage style) or "--gl=core" (a GL 3.2
//       core context, forward-compatible, drawn through the door's shader
//       path, gl/door.h; in a host's window too); false for anything else.
//       Without --gl=, MIRAZHUL_GL=auto|fixed|shader|core chooses the same
//       (any other value: one warning line, then auto)
//   drawingInUse()       "fixed", "shader" or "core": what the door draws
//       with, once the window is open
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
const char* drawingInUse();
bool openWindow(bool fullscreen, GLFWwindow** window);
bool windowShouldClose(GLFWwindow* window);
void windowFramebufferSize(GLFWwindow* window, int* w, int* h);
void showFrame(GLFWwindow* window);
void askToClose(GLFWwindow* window);
void closeWindow(GLFWwindow* window);
