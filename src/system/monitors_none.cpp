// system/monitors_none.cpp -- no monitor list of the window system's own
// where X11 is not the window system: GLFW's list is the one.
#include "system/monitors.h"

int listMonitors(MonitorArea*, int) { return 0; }
