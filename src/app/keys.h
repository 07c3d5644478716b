// app/keys.h -- the keyboard commands.
//
// keyCB is the window's key callback. Every press or repeat of any key
// stamps g_lastInput (keeping the settings panel awake; P alone leaves it as
// it is); a release does nothing at all, and Shift and the other modifiers
// change nothing. On a press: Space drops a bomb, X stops the camera, F
// (or Alt+Enter) toggles full screen (app/fullscreen.h), G the altitude gauge, Tab the
// autopilot, F3 the frame-time graph, P saves a screenshot of the next frame
// (capture/capture.h). On a press or a repeat: Escape quits, and the
// setting keys (1/2, 3/4 ... [/], the first of each pair lowering) step
// their row of the settings table (state/settings.h) by its step as its
// kind says, then rewrite the status line, changed or not. A flight key of
// the user (W A S D, the arrows, Page Up/Down) or X first takes the controls
// back from the autopilot (flight/autopilot.h); F1, H and Escape while the
// help is shown are the help's (app/helpkeys.h). The overlay's switches it
// sets are overlay/overlay.h's; g_lastInput is the run's state
// (state/runstate.h).
//
//   keyCB(window, key, scancode, action, mods)  the callback, as GLFW calls it
//   settingKey(row, direction)  the GLFW key code that steps a row of the
//       settings table down (-1) or up (+1), 0 for none; a printable key's
//       code is its character on a US keyboard. The panel and the help list
//       the keys through it.
#pragma once

struct GLFWwindow;

void keyCB(GLFWwindow* window, int key, int scancode, int action, int mods);
int  settingKey(int row, int direction);
