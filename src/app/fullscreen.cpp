// app/fullscreen.cpp -- switching the window onto the monitor and back.
#include "app/keys.h"

#include <GLFW/glfw3.h>      // Required for: monitor, video mode, window placement

#include "app/lifecycle.h"

// Toggles full screen: on, the window's place and size are kept in g_winX ..
// g_winH and it takes the primary monitor at its current mode; off, it goes
// back to them. Without a monitor or mode to go to, nothing changes.
void toggleFullscreen(GLFWwindow* window)
{
    if (!g_fullscreen) {
        GLFWmonitor* monitor = glfwGetPrimaryMonitor();
        const GLFWvidmode* mode = monitor ? glfwGetVideoMode(monitor) : nullptr;
        if (!mode) return;
        g_fullscreen = 1;
        glfwGetWindowPos(window, &g_winX, &g_winY);
        glfwGetWindowSize(window, &g_winW, &g_winH);
        glfwSetWindowMonitor(window, monitor, 0, 0, mode->width, mode->height, mode->refreshRate);
    } else {
        g_fullscreen = 0;
        glfwSetWindowMonitor(window, nullptr, g_winX, g_winY, g_winW, g_winH, 0);
    }
}
