// app/monitor.cpp -- the monitors full screen and the screensaver fill.
#include "app/monitor.h"

#include <algorithm>         // Required for: std::max(), std::min()
#include <GLFW/glfw3.h>      // Required for: monitors, video modes, window placement

#include "system/monitors.h" // Required for: listMonitors(), MonitorArea

// The monitors: the window system's list, else GLFW's.
static int knownMonitors(MonitorArea* out)
{
    int n = listMonitors(out, kMonitorsMax);
    // Only an empty list falls through to GLFW, so the two sources are never mixed.
    if (n > 0) return n;
    int count = 0;
    GLFWmonitor** monitors = glfwGetMonitors(&count);
    GLFWmonitor* primary = glfwGetPrimaryMonitor();
    for (int i = 0; i < count && n < kMonitorsMax; i++) {
        const GLFWvidmode* mode = glfwGetVideoMode(monitors[i]);
        // A monitor without a current mode has no size to report and is left out, so n can end
        // below count.
        if (!mode) continue;
        int x = 0, y = 0;
        glfwGetMonitorPos(monitors[i], &x, &y);
        out[n++] = {x, y, mode->width, mode->height, monitors[i] == primary};
    }
    return n;
}

// The GLFW monitor whose place at its current mode is exactly (x, y, w, h).
static GLFWmonitor* glfwMonitorAt(int x, int y, int width, int height)
{
    int count = 0;
    GLFWmonitor** monitors = glfwGetMonitors(&count);
    for (int i = 0; i < count; i++) {
        const GLFWvidmode* mode = glfwGetVideoMode(monitors[i]);
        int mx = 0, my = 0;
        glfwGetMonitorPos(monitors[i], &mx, &my);
        // All four numbers must match: a monitor at the right place but with another size would
        // not cover the area asked for.
        if (mode && mx == x && my == y && mode->width == width && mode->height == height)
            return monitors[i];
    }
    return nullptr;
}

// The lookup made here decides how enterArea and createAreaWindow work: a match means GLFW's full
// screen, null a window laid over the place.
static ScreenArea areaOf(int x, int y, int width, int height)
{
    return {x, y, width, height, glfwMonitorAt(x, y, width, height)};
}

// Pixels the rectangles share.
static long overlap(const MonitorArea& m, int x, int y, int width, int height)
{
    // The nearer right edge less the farther left edge. A window at x 1800, 400 wide, shares 1920
    // - 1800 = 120 columns with a monitor spanning 0 to 1920, and 2200 - 1920 = 280 with the next
    // one to its right.
    long w = std::min(m.x + m.width, x + width) - std::max(m.x, x);
    long h = std::min(m.y + m.height, y + height) - std::max(m.y, y);
    // Both sides are tested before multiplying, since two negative gaps would give a positive
    // product.
    return w > 0 && h > 0 ? w * h : 0;
}

bool monitorUnderWindow(GLFWwindow* window, ScreenArea* area)
{
    MonitorArea monitors[kMonitorsMax];
    int n = knownMonitors(monitors);
    if (n == 0) return false;
    // The first monitor stands in when none is marked primary.
    int best = 0;
    for (int i = 0; i < n; i++)
        if (monitors[i].primary) { best = i; break; }
    if (window) {
        int x = 0, y = 0, w = 0, h = 0;
        glfwGetWindowPos(window, &x, &y);
        glfwGetWindowSize(window, &w, &h);
        // The primary's share is the one to beat, and only a strictly larger one does: a tie, or a
        // window on no monitor, stays with the primary.
        long most = overlap(monitors[best], x, y, w, h);
        for (int i = 0; i < n; i++)
            if (overlap(monitors[i], x, y, w, h) > most) { best = i; most = overlap(monitors[i], x, y, w, h); }
    }
    const MonitorArea& m = monitors[best];
    *area = areaOf(m.x, m.y, m.width, m.height);
    return true;
}

bool allMonitorsArea(ScreenArea* area)
{
    MonitorArea monitors[kMonitorsMax];
    int n = knownMonitors(monitors);
    if (n == 0) return false;
    int x0 = monitors[0].x, y0 = monitors[0].y;
    int x1 = x0 + monitors[0].width, y1 = y0 + monitors[0].height;
    // Monitors may lie left of or above the origin: 1920x1080 at (0, 0) with 1280x1024 at (-1280,
    // 0) gives x from -1280 to 1920, an area 3200 by 1080.
    for (int i = 1; i < n; i++) {
        x0 = std::min(x0, monitors[i].x);
        y0 = std::min(y0, monitors[i].y);
        x1 = std::max(x1, monitors[i].x + monitors[i].width);
        y1 = std::max(y1, monitors[i].y + monitors[i].height);
    }
    *area = areaOf(x0, y0, x1 - x0, y1 - y0);
    // A window manager makes a full-screen window fill one monitor only,
    // even where one of GLFW's monitors spans them all: several are covered
    // by a window laid over them.
    if (n > 1) area->monitor = nullptr;
    return true;
}

void enterArea(GLFWwindow* window, const ScreenArea& area)
{
    if (area.monitor) {
        const GLFWvidmode* mode = glfwGetVideoMode(area.monitor);
        // Size and refresh rate are those of the current mode, so the monitor is not switched to
        // another. GLFW ignores the position here.
        glfwSetWindowMonitor(window, area.monitor, 0, 0, area.width, area.height,
                             mode ? mode->refreshRate : GLFW_DONT_CARE);
        return;
    }
    glfwSetWindowAttrib(window, GLFW_DECORATED, GLFW_FALSE);
    glfwSetWindowAttrib(window, GLFW_FLOATING, GLFW_TRUE);
    glfwSetWindowMonitor(window, nullptr, area.x, area.y, area.width, area.height, GLFW_DONT_CARE);
}

void leaveArea(GLFWwindow* window)
{
    // Undoes both attributes whichever way enterArea went; it does not move or resize the window.
    glfwSetWindowAttrib(window, GLFW_FLOATING, GLFW_FALSE);
    glfwSetWindowAttrib(window, GLFW_DECORATED, GLFW_TRUE);
}

GLFWwindow* createAreaWindow(const ScreenArea& area)
{
    if (area.monitor)
        return glfwCreateWindow(area.width, area.height, "mirazhul", area.monitor, nullptr);
    glfwWindowHint(GLFW_DECORATED, GLFW_FALSE);
    glfwWindowHint(GLFW_FLOATING, GLFW_TRUE);
    // Created hidden, so that it is first seen at its place, not where the window manager would
    // put it.
    glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
    GLFWwindow* window = glfwCreateWindow(area.width, area.height, "mirazhul", nullptr, nullptr);
    // Hints outlast the call and would shape later windows, so they go back to GLFW's defaults
    // even when creation failed.
    glfwWindowHint(GLFW_VISIBLE, GLFW_TRUE);
    glfwWindowHint(GLFW_FLOATING, GLFW_FALSE);
    glfwWindowHint(GLFW_DECORATED, GLFW_TRUE);
    if (!window) return nullptr;
    glfwSetWindowPos(window, area.x, area.y);
    glfwShowWindow(window);
    return window;
}
