// app/keys.h -- the keyboard commands.
//
// keyCB is the window's key callback. Every press or repeat of any key
// stamps g_lastInput (keeping the settings panel awake; P alone leaves it as
// it is); a release does nothing at all, and Shift and the other modifiers
// change nothing. On a press: Space drops a bomb, X stops the camera, F
// toggles full screen, G the altitude gauge, Tab the autopilot, F3 the
// frame-time graph, P saves a screenshot of the next frame
// (capture/capture.h). On a press or a repeat: Escape quits, and the
// setting keys (1/2, 3/4 ... [/], the first of each pair lowering) step
// their row of the settings table (state/settings.h) by its step as its
// kind says, then rewrite the status line, changed or not. A flight key of
// the user (W A S D, the arrows, Page Up/Down) or X first takes the controls
// back from the autopilot (flight/autopilot.h); F1, H and Escape while the
// help is shown are the help's (app/helpkeys.h). The toggles and the key
// time are the run's state (state/runstate.h).
//
//   keyCB(window, key, scancode, action, mods)  the callback, as GLFW calls it
//   settingKey(row, direction)  the GLFW key code that steps a row of the
//       settings table down (-1) or up (+1), 0 for none; a printable key's
//       code is its character on a US keyboard. The panel and the help list
//       the keys through it.
//   toggleFullscreen(window)  full screen on the monitor the window is
//       mostly on (app/monitor.h), keeping the windowed place and size in g_winX..g_winH
//       (state/runstate.h); again, back to that place and size. With no
//       monitor or mode available it does nothing. Within a second of the
//       last F, while the window manager may still be applying it, F keeps
//       the place and size it has, however fast and often it is pressed.
//   watchWindowPlacement(window)  installs the window's position and size
//       callbacks, which keep g_winX..g_winH while the window is windowed:
//       within a second of the last F only a size other than the full
//       screen's counts (a resize by the user), no position
#pragma once

struct GLFWwindow;

void keyCB(GLFWwindow* window, int key, int scancode, int action, int mods);
int  settingKey(int row, int direction);
void toggleFullscreen(GLFWwindow* window);
void watchWindowPlacement(GLFWwindow* window);
