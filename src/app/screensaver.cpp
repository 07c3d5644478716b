// app/screensaver.cpp -- the screensaver's switches and what wakes it.
#include "app/screensaver.h"

#include <cstring>           // Required for: strcmp()
#include <GLFW/glfw3.h>      // Required for: input callbacks, the cursor mode

#include "flight/autopilot.h"  // Required for: g_autopilot
#include "state/runstate.h"    // Required for: g_screensaver

static double ssPointerX = 0.0, ssPointerY = 0.0;   // where it rests, window pixels
static double ssSettledAt = 0.0;                     // GLFW clock: the window has settled

bool screensaverArg(const char* arg)
{
    if (strcmp(arg, "--screensaver") != 0) return false;
    g_screensaver = true;
    g_autopilot = true;
    return true;
}

// Someone is back: the run ends at the end of this frame.
static void wake(GLFWwindow* window) { glfwSetWindowShouldClose(window, GLFW_TRUE); }

static void wakeOnKey(GLFWwindow* window, int, int, int action, int)
{
    if (action == GLFW_PRESS) wake(window);
}

static void wakeOnButton(GLFWwindow* window, int, int action, int)
{
    if (action == GLFW_PRESS) wake(window);
}

static void wakeOnWheel(GLFWwindow* window, double, double) { wake(window); }

// Where the pointer rests now, asked of the window system afresh.
static void restHere(GLFWwindow* window)
{
    glfwGetCursorPos(window, &ssPointerX, &ssPointerY);
}

// The window manager moves and sizes the window under a resting pointer
// while it makes it full screen: the rest point is asked for again.
static void restOnWindowPos(GLFWwindow* window, int, int) { restHere(window); }
static void restOnWindowSize(GLFWwindow* window, int, int) { restHere(window); }

// A move farther than kWakeDistance from where the pointer rests wakes, a
// jitter of a pixel or two does not. In the first kPointerSettle seconds a
// report only tells where the pointer rests: the pointer entering the window
// as it appears is reported in the place the window had then.
static void wakeOnMove(GLFWwindow* window, double x, double y)
{
    if (glfwGetTime() < ssSettledAt) {
        ssPointerX = x;
        ssPointerY = y;
        return;
    }
    double dx = x - ssPointerX, dy = y - ssPointerY;
    if (dx * dx + dy * dy > kWakeDistance * kWakeDistance) wake(window);
}

void installScreensaverInput(GLFWwindow* window)
{
    glfwSetInputMode(window, GLFW_CURSOR, GLFW_CURSOR_HIDDEN);
    glfwSetKeyCallback(window, wakeOnKey);
    glfwSetMouseButtonCallback(window, wakeOnButton);
    glfwSetScrollCallback(window, wakeOnWheel);
    glfwSetCursorPosCallback(window, wakeOnMove);
    glfwSetWindowPosCallback(window, restOnWindowPos);
    glfwSetWindowSizeCallback(window, restOnWindowSize);
    restHere(window);
    ssSettledAt = glfwGetTime() + kPointerSettle;
}
