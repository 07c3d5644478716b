// flight/mouse.cpp -- the right button captures the cursor and looks around.
#include "flight/mouse.h"

#include <GLFW/glfw3.h>      // Required for: input modes, cursor, callbacks

#include "flight/autopilot.h"
#include "flight/flight.h"   // Required for: g_lookYaw, g_lookPitch
#include "state/clock.h"     // Required for: worldClock()
#include "state/runstate.h"  // Required for: g_lastInput, g_timedemo

bool g_mouseLooking = false;

static double mouseX = 0.0, mouseY = 0.0;   // the cursor at the last motion, while looking

void mouseButtonCB(GLFWwindow* window, int button, int action, int)
{
    if (button != GLFW_MOUSE_BUTTON_RIGHT || g_timedemo) return;
    if (action == GLFW_PRESS && !g_mouseLooking) {
        g_mouseLooking = true;
        g_lastInput = worldClock();
        autopilotHandBack();
        glfwSetInputMode(window, GLFW_CURSOR, GLFW_CURSOR_DISABLED);
        if (glfwRawMouseMotionSupported()) glfwSetInputMode(window, GLFW_RAW_MOUSE_MOTION, GLFW_TRUE);
        glfwGetCursorPos(window, &mouseX, &mouseY);   // motion counts from here
    } else if (action == GLFW_RELEASE && g_mouseLooking) {
        g_mouseLooking = false;
        if (glfwRawMouseMotionSupported()) glfwSetInputMode(window, GLFW_RAW_MOUSE_MOTION, GLFW_FALSE);
        glfwSetInputMode(window, GLFW_CURSOR, GLFW_CURSOR_NORMAL);   // back where it was
    }
}

void cursorPosCB(GLFWwindow*, double x, double y)
{
    if (!g_mouseLooking) return;
    double dx = x - mouseX, dy = y - mouseY;
    mouseX = x;
    mouseY = y;
    if (dx == 0.0 && dy == 0.0) return;
    g_lookYaw += kMouseLookPerPixel * (float)dx;
    g_lookPitch -= kMouseLookPerPixel * (float)dy;   // the cursor's y grows downward
    g_lastInput = worldClock();
}

void installMouse(GLFWwindow* window)
{
    glfwSetMouseButtonCallback(window, mouseButtonCB);
    glfwSetCursorPosCallback(window, cursorPosCB);
}
