// system/monitors.h -- the monitors the display is shown on, as the window
// system itself lists them.
//
// On X11 this is the X server's own monitor list (RandR 1.5 monitors): the
// physical outputs, and the monitors a user has made with `xrandr
// --setmonitor` (a wide panel split in two, say), which the outputs alone do
// not show. Elsewhere there is no such list and the caller keeps to GLFW's.
// Positions and sizes are in screen coordinates (pixels of the X screen),
// x to the right and y down from the screen's top-left corner.
//
//   listMonitors(out, max)  fills out[0 .. n) with up to max monitors, in
//       the server's order, and returns n: 0 when the window system keeps
//       no list of its own (not X11, no DISPLAY, a server without RandR
//       1.5), and the caller then uses GLFW's monitors
#pragma once

struct MonitorArea {
    int  x, y;            // top-left corner, screen coordinates
    int  width, height;   // pixels
    bool primary;         // the primary monitor
};

const int kMonitorsMax = 16;   // monitors a display is read for at most

int listMonitors(MonitorArea* out, int max);
