// app/monitor.h -- which part of the screen full screen fills.
//
// The monitors are the window system's own list where it keeps one (the X
// server's RandR 1.5 monitors, system/monitors.h: those `xrandr
// --setmonitor` makes among them), else GLFW's. A monitor that is exactly one
// of GLFW's monitors at its current mode is filled by GLFW's own full screen
// on that monitor; anything else (a monitor GLFW does not know, the span of
// several, which a window manager's full screen would shrink to one) by a
// window without decorations laid over it, kept above others.
// Several X screens are not spanned: xscreensaver runs a copy on each.
//
//   ScreenArea              a place on the screen and the GLFW monitor that
//                           is exactly it (null when none is)
//   monitorUnderWindow(window, &area)  the monitor the window is mostly on;
//                           with a null window, or one on no monitor, the
//                           primary one. False when there is no monitor
//   allMonitorsArea(&area)  the smallest rectangle over every monitor, which
//                           the screensaver covers. False when there is none
//   enterArea(window, area) full screen over area; leaveArea(window) gives
//                           the window its decorations back before it
//                           returns to its windowed place
//   createAreaWindow(area)  a new window already over area (full screen at
//                           start), titled "mirazhul"; null when GLFW
//                           cannot make one
#pragma once

struct GLFWwindow;
struct GLFWmonitor;

struct ScreenArea {
    int x, y, width, height;   // screen coordinates
    GLFWmonitor* monitor;      // GLFW's monitor of exactly this place, or null
};

bool monitorUnderWindow(GLFWwindow* window, ScreenArea* area);
bool allMonitorsArea(ScreenArea* area);
void enterArea(GLFWwindow* window, const ScreenArea& area);
void leaveArea(GLFWwindow* window);
GLFWwindow* createAreaWindow(const ScreenArea& area);
