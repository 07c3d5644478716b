// app/fullscreen.cpp -- switching the window onto the monitor and back.
//
// The window manager applies a switch some time after it is asked for, and
// reads of the window's place and size in between return whatever it has
// done so far. So the windowed place and size are taken from the window's
// own reports once the manager has confirmed the windowed state: a switch
// back to a window counts as confirmed when a size event reports the size
// asked for (or, should the manager choose another size, when the window
// has had kSwitchSettles seconds to settle). Until then its events are not
// the windowed place, and F keeps the place it already has.
#include "app/keys.h"

#include <GLFW/glfw3.h>      // Required for: monitor, video mode, window placement, clock

#include "app/lifecycle.h"

// Seconds after which a switch back to a window counts as done whatever size
// the window manager gave it.
static const double kSwitchSettles = 1.0;

static bool   fsSwitching = false;     // back to a window asked for, not yet confirmed
static double fsSwitchAsked = 0.0;     // clock time of that request

// True while the last switch back to a window has not been confirmed.
static bool switchPending()
{
    return fsSwitching && glfwGetTime() - fsSwitchAsked <= kSwitchSettles;
}

// The window's position, in screen coordinates: kept while it is windowed
// and settled.
static void windowPosCB(GLFWwindow*, int x, int y)
{
    if (g_fullscreen || switchPending()) return;
    g_winX = x;
    g_winY = y;
}

// The window's size, in screen coordinates: confirms a pending switch when
// it is the size asked for; kept while the window is windowed and settled.
static void windowSizeCB(GLFWwindow*, int width, int height)
{
    if (g_fullscreen) return;
    if (switchPending()) {
        if (width == g_winW && height == g_winH) fsSwitching = false;
        return;
    }
    fsSwitching = false;
    g_winW = width;
    g_winH = height;
}

void watchWindowPlacement(GLFWwindow* window)
{
    glfwSetWindowPosCallback(window, windowPosCB);
    glfwSetWindowSizeCallback(window, windowSizeCB);
}

// Toggles full screen: on, the window takes the primary monitor at its
// current mode; off, it goes back to the windowed place and size. On, a
// settled window's place and size are read afresh (its reports may not have
// come yet); one whose last switch is still pending keeps the place it has.
// Without a monitor or mode to go to, nothing changes.
void toggleFullscreen(GLFWwindow* window)
{
    if (!g_fullscreen) {
        GLFWmonitor* monitor = glfwGetPrimaryMonitor();
        const GLFWvidmode* mode = monitor ? glfwGetVideoMode(monitor) : nullptr;
        if (!mode) return;
        if (!switchPending()) {
            fsSwitching = false;
            glfwGetWindowPos(window, &g_winX, &g_winY);
            glfwGetWindowSize(window, &g_winW, &g_winH);
        }
        g_fullscreen = 1;
        glfwSetWindowMonitor(window, monitor, 0, 0, mode->width, mode->height, mode->refreshRate);
    } else {
        g_fullscreen = 0;
        fsSwitching = true;
        fsSwitchAsked = glfwGetTime();
        glfwSetWindowMonitor(window, nullptr, g_winX, g_winY, g_winW, g_winH, 0);
    }
}
