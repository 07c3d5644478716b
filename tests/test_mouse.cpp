// Mouse look through the real callbacks on a real GLFW window: the right
// button captures the cursor and frees it again, motion turns the camera by
// its pixels at the next update within the pitch limit, and nothing else on
// the mouse does anything.
#include <gtest/gtest.h>

#include <cstring>
#include <GLFW/glfw3.h>

#include "glcontext.h"
#include "flight/autopilot.h"
#include "flight/flight.h"
#include "state/runstate.h"
#include "flight/mouse.h"

namespace {

GLFWwindow* window() { return testGlContext(); }

void resetLook()
{
    mouseButtonCB(window(), GLFW_MOUSE_BUTTON_RIGHT, GLFW_RELEASE, 0);
    camPos = {0.0f, 500.0f, 0.0f};
    camVel = {0.0f, 0.0f, 0.0f};
    camYaw = 0.0f;
    camPitch = -0.18f;
    g_lookYaw = g_lookPitch = 0.0f;
    g_keyOverride = true;   // no key held
    memset(g_heldKeys, 0, sizeof g_heldKeys);
}

void step() { updateCamera(window(), 1.0f / 60.0f); }

}  // namespace

TEST(MouseLook, RightButtonCapturesAndMotionTurns)
{
    resetLook();
    EXPECT_EQ(glfwGetInputMode(window(), GLFW_CURSOR), GLFW_CURSOR_NORMAL);
    mouseButtonCB(window(), GLFW_MOUSE_BUTTON_RIGHT, GLFW_PRESS, 0);
    EXPECT_TRUE(g_mouseLooking);
    EXPECT_EQ(glfwGetInputMode(window(), GLFW_CURSOR), GLFW_CURSOR_DISABLED);

    double x, y;
    glfwGetCursorPos(window(), &x, &y);
    g_lastInput = -1.0;
    cursorPosCB(window(), x + 100.0, y);   // right: turns right
    cursorPosCB(window(), x + 100.0, y - 40.0);   // up: looks up
    EXPECT_GE(g_lastInput, 0.0) << "motion keeps the panel awake";
    EXPECT_EQ(camYaw, 0.0f) << "the turn waits for the update";
    step();
    EXPECT_NEAR(camYaw, 0.25f, 1e-6f);
    EXPECT_NEAR(camPitch, -0.18f + 0.1f, 1e-6f);
    step();
    EXPECT_NEAR(camYaw, 0.25f, 1e-6f) << "applied once";

    // Far up: the pitch stops at the arrow keys' limit.
    cursorPosCB(window(), x + 100.0, y - 2000.0);
    step();
    EXPECT_EQ(camPitch, 1.45f);

    mouseButtonCB(window(), GLFW_MOUSE_BUTTON_RIGHT, GLFW_RELEASE, 0);
    EXPECT_FALSE(g_mouseLooking);
    EXPECT_EQ(glfwGetInputMode(window(), GLFW_CURSOR), GLFW_CURSOR_NORMAL);
    resetLook();
}

// Without the right button, motion and the other buttons change nothing;
// pressing it while the autopilot flies takes the controls back.
TEST(MouseLook, NothingElseTurnsAndTheButtonTakesControl)
{
    resetLook();
    cursorPosCB(window(), 10.0, 10.0);
    cursorPosCB(window(), 300.0, -50.0);
    mouseButtonCB(window(), GLFW_MOUSE_BUTTON_LEFT, GLFW_PRESS, 0);
    mouseButtonCB(window(), GLFW_MOUSE_BUTTON_MIDDLE, GLFW_PRESS, 0);
    EXPECT_EQ(glfwGetInputMode(window(), GLFW_CURSOR), GLFW_CURSOR_NORMAL);
    cursorPosCB(window(), 500.0, 500.0);
    step();
    EXPECT_EQ(camYaw, 0.0f);
    EXPECT_EQ(camPitch, -0.18f);

    g_autopilot = true;
    autopilotFly(1.0f / 60.0f);
    ASSERT_TRUE(g_keyOverride);
    mouseButtonCB(window(), GLFW_MOUSE_BUTTON_RIGHT, GLFW_PRESS, 0);
    EXPECT_FALSE(g_autopilot);
    EXPECT_FALSE(g_keyOverride);
    resetLook();
    g_keyOverride = false;
}
