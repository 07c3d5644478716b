// app/fullscreen.cpp -- full screen (F) and the windowed place it returns to.
#include "app/fullscreen.h"

#include <GLFW/glfw3.h>      // Required for: monitor, video mode, window placement, glfwGetTime()

#include "app/monitor.h"     // Required for: monitorUnderWindow(), enterArea(), leaveArea()
#include "state/runstate.h"  // Required for: g_fullscreen, g_winX..g_winH

// The window manager applies a switch some time after it is asked for, and
// when F comes faster than it works, the window's reports (and reads of its
// place and size) run behind: a report of the full screen can come after
// the switch back to a window has been asked for, and a report of the
// windowed place after the switch to full screen. A report that matches
// what was asked proves nothing either, as an earlier switch's report
// matches too. So until kSwitchSettles seconds have passed since the last
// F, in either direction, F keeps the place it already has, positions
// (which jump about while the manager frames and unframes the window) do
// not count, and neither does a size that is the full screen's; another
// size is the user's, resizing the window just back from full screen, and
// counts at once.

// Seconds after the last F from which the window's reports are its own.
static const double kSwitchSettles = 1.0;

static bool   fsSwitched = false;      // F has been pressed in this run
static double fsLastSwitch = 0.0;      // clock time of the last F
static int    fsWidth = 0, fsHeight = 0;   // the size full screen was last asked at

// True while the window manager may still be applying a switch.
static bool switchPending()
{
    return fsSwitched && glfwGetTime() - fsLastSwitch <= kSwitchSettles;
}

// The window's position, in screen coordinates: kept while it is windowed
// and settled.
static void windowPosCB(GLFWwindow*, int x, int y)
{
    if (g_fullscreen || switchPending()) return;
    g_winX = x;
    g_winY = y;
}

// The window's size, in screen coordinates: kept while it is windowed,
// unless it is a late report of the full screen.
static void windowSizeCB(GLFWwindow*, int width, int height)
{
    if (g_fullscreen || (switchPending() && width == fsWidth && height == fsHeight)) return;
    g_winW = width;
    g_winH = height;
}

void watchWindowPlacement(GLFWwindow* window)
{
    glfwSetWindowPosCallback(window, windowPosCB);
    glfwSetWindowSizeCallback(window, windowSizeCB);
}

// Toggles full screen: on, the window takes the monitor it is mostly on
// (app/monitor.h); off, it goes back to the windowed place and size. On, a
// settled window's place and size are read afresh (its reports may not have
// come yet); within kSwitchSettles of the last F it keeps the place it has.
// Without a monitor or mode to go to, nothing changes.
void toggleFullscreen(GLFWwindow* window)
{
    if (!g_fullscreen) {
        ScreenArea area;
        if (!monitorUnderWindow(window, &area)) return;
        if (!switchPending()) {
            glfwGetWindowPos(window, &g_winX, &g_winY);
            glfwGetWindowSize(window, &g_winW, &g_winH);
        }
        g_fullscreen = 1;
        fsWidth = area.width;
        fsHeight = area.height;
        enterArea(window, area);
    } else {
        g_fullscreen = 0;
        leaveArea(window);
        glfwSetWindowMonitor(window, nullptr, g_winX, g_winY, g_winW, g_winH, 0);
    }
    fsSwitched = true;
    fsLastSwitch = glfwGetTime();
}
