// app/keys.h -- the keyboard commands.
//
// keyCB is the window's key callback. Every press or repeat of any key
// stamps g_lastInput (keeping the settings panel awake); a release does
// nothing at all. Commands: Escape quits, Space drops a bomb, X stops the
// camera, F (or Alt+Enter) toggles full screen, G the altitude gauge, P saves a screenshot
// of the next frame (capture/capture.h; P alone leaves g_lastInput as it
// is, and a repeat does nothing); the setting keys step
// their setting (1/2 terrainHue, 3/4 mountainFreq, ,/. mountainRough, T/Y
// mountainMinH, U/I mountainMaxH, 5/6 cactusFreq, 7/8 cactusSizeVar, J/K
// cactusMinSize, N/M cactusMaxSize, 9/0 cactusHue, -/= maxArms, [/]
// g_viewRadius) and rewrite the status line. Space, X, F and G act on a
// press only; the rest repeat while held. Steps are kept within their
// ranges (the lower bound tested first); each minimum/maximum pair bounds
// its other member; the hues wrap around 0..1; the arm count is refused, not
// clamped, at 0 and 12. The status line is rewritten after every setting
// key, whether or not the value changed. Tab toggles the autopilot and F3
// the frame-time graph (on a press); any flight key (W A S D, the arrows,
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
void toggleFullscreen(GLFWwindow* window);
void watchWindowPlacement(GLFWwindow* window);
