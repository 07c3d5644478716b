// app/fullscreen.h -- switching the window between full screen and its
// windowed place.
//
// The windowed place and size the window returns to are the run's state
// (g_winX..g_winH and g_fullscreen, state/runstate.h); this module keeps them
// from the window's own reports and switches with them.
//
//   toggleFullscreen(window)  full screen on the monitor the window is
//       mostly on (app/monitor.h), keeping the windowed place and size in
//       g_winX..g_winH; again, back to that place and size. With no
//       monitor or mode available it does nothing. Within a second of the
//       last F, while the window manager may still be applying it, F keeps
//       the place and size it has, however fast and often it is pressed.
//   watchWindowPlacement(window)  installs the window's position and size
//       callbacks, which keep g_winX..g_winH while the window is windowed:
//       within a second of the last F only a size other than the full
//       screen's counts (a resize by the user), no position
#pragma once

struct GLFWwindow;

void toggleFullscreen(GLFWwindow* window);
void watchWindowPlacement(GLFWwindow* window);
