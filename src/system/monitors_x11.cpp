// system/monitors_x11.cpp -- the X server's monitor list, through RandR 1.5.
#include "system/monitors.h"

#include <X11/Xlib.h>                  // Required for: XOpenDisplay(), XCloseDisplay()
#include <X11/extensions/Xrandr.h>     // Required for: XRRQueryVersion(), XRRGetMonitors()

// The list is asked on a connection of its own: it is read at start and on
// a switch to full screen, never in the frame.
int listMonitors(MonitorArea* out, int max)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display) return 0;
    int event = 0, error = 0, major = 0, minor = 0, count = 0;
    XRRMonitorInfo* monitors = nullptr;
    if (XRRQueryExtension(display, &event, &error) && XRRQueryVersion(display, &major, &minor) &&
        (major > 1 || (major == 1 && minor >= 5)))
        monitors = XRRGetMonitors(display, DefaultRootWindow(display), True, &count);
    int n = 0;
    for (int i = 0; monitors && i < count && n < max; i++) {
        if (monitors[i].width <= 0 || monitors[i].height <= 0) continue;
        out[n++] = {monitors[i].x, monitors[i].y, monitors[i].width, monitors[i].height,
                    monitors[i].primary != 0};
    }
    if (monitors) XRRFreeMonitors(monitors);
    XCloseDisplay(display);
    return n;
}
