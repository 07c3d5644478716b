// app/keys.h -- the keyboard commands.
//
// keyCB is the window's key callback. Every press or repeat of any key
// stamps g_lastInput (keeping the settings panel awake); a release does
// nothing at all. Commands: Escape quits, Space drops a bomb, X stops the
// camera, F toggles full screen, G the altitude gauge, P saves a screenshot
// of the next frame (capture/capture.h; P alone leaves g_lastInput as it
// is, and a repeat does nothing); the setting keys (1/2, 3/4, ... [/], as
// the panel lists them) step their row of the settings table
// (state/settings.h) down or up by its step, as its kind says, and rewrite
// the status line, whether or not the value changed. Space, X, F and G act
// on a press only; the rest repeat while held. Tab toggles the autopilot and
// F3 the frame-time graph (on a press); any flight key (W A S D, the arrows,
// Page Up/Down) or X first takes the controls back from the autopilot
// (flight/autopilot.h). F1 and H show and hide the help screen, and
// Escape closes a help that is shown instead of quitting (app/helpkeys.h).
//
//   toggleFullscreen(window)  full screen on the primary monitor at its
//       current mode, keeping the windowed place and size in g_winX..g_winH
//       (state/runstate.h); again, back to that place and size. With no
//       monitor or mode available it does nothing. Within a second of the
//       last F, while the window manager may still be applying it, F keeps
//       the place and size it has, however fast and often it is pressed.
//   settingKey(row, direction)  the key that steps a row of the settings
//       table down (-1) or up (+1), as a GLFW key code (a printable key's
//       is its character on a US keyboard); 0 for none. The panel and the
//       help list the keys through it.
//   watchWindowPlacement(window)  installs the window's position and size
//       callbacks, which keep g_winX..g_winH while the window is windowed:
//       within a second of the last F only a size other than the full
//       screen's counts (a resize by the user), no position
//
// The toggles and the key time it sets (g_showAlt, g_fullscreen,
// g_lastInput) are the run's state, in state/runstate.h.
#pragma once

struct GLFWwindow;

void keyCB(GLFWwindow* window, int key, int scancode, int action, int mods);
int  settingKey(int row, int direction);
void toggleFullscreen(GLFWwindow* window);
void watchWindowPlacement(GLFWwindow* window);
