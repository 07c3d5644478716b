// flight/gamepad.cpp -- the controller's sticks, triggers and buttons.
#include "flight/gamepad.h"

#include <cmath>             // Required for: fabsf(), fminf()

#include "flight/autopilot.h"
#include "state/clock.h"     // Required for: worldClock()
#include "state/runstate.h"  // Required for: g_lastInput, g_timedemo
#include "bombs/bombs.h"     // Required for: dropBomb()

static GLFWgamepadstate padPrevious;   // the last poll's state, all released without a pad

// The amount of one direction of an axis: the deflection toward `sign`
// beyond the dead zone, rescaled to 0 .. 1.
static float deflection(float axis, float sign)
{
    float d = axis * sign;
    if (d <= kPadDeadZone) return 0.0f;
    return fminf((d - kPadDeadZone) / (1.0f - kPadDeadZone), 1.0f);
}

// A trigger's travel, -1 at rest .. 1 pulled, as an amount 0 .. 1.
static float trigger(float axis) { return deflection(0.5f * (axis + 1.0f), 1.0f); }

static bool pressed(const GLFWgamepadstate& now, const GLFWgamepadstate& before, int button)
{
    return now.buttons[button] == GLFW_PRESS && before.buttons[button] != GLFW_PRESS;
}

PadCommands gamepadMap(const GLFWgamepadstate& state, const GLFWgamepadstate& previous)
{
    const float* a = state.axes;
    PadCommands c = {};
    // Stick y is -1 pushed away (up), like GLFW's mapping of every pad.
    c.flight.forward     = deflection(a[GLFW_GAMEPAD_AXIS_LEFT_Y], -1.0f);
    c.flight.back        = deflection(a[GLFW_GAMEPAD_AXIS_LEFT_Y], 1.0f);
    c.flight.strafeLeft  = deflection(a[GLFW_GAMEPAD_AXIS_LEFT_X], -1.0f);
    c.flight.strafeRight = deflection(a[GLFW_GAMEPAD_AXIS_LEFT_X], 1.0f);
    c.flight.turnLeft    = deflection(a[GLFW_GAMEPAD_AXIS_RIGHT_X], -1.0f);
    c.flight.turnRight   = deflection(a[GLFW_GAMEPAD_AXIS_RIGHT_X], 1.0f);
    c.flight.lookUp      = deflection(a[GLFW_GAMEPAD_AXIS_RIGHT_Y], -1.0f);
    c.flight.lookDown    = deflection(a[GLFW_GAMEPAD_AXIS_RIGHT_Y], 1.0f);
    c.flight.climb       = trigger(a[GLFW_GAMEPAD_AXIS_RIGHT_TRIGGER]);
    c.flight.descend     = trigger(a[GLFW_GAMEPAD_AXIS_LEFT_TRIGGER]);
    c.bomb            = pressed(state, previous, GLFW_GAMEPAD_BUTTON_A);
    c.fullStop        = pressed(state, previous, GLFW_GAMEPAD_BUTTON_B);
    c.autopilotToggle = pressed(state, previous, GLFW_GAMEPAD_BUTTON_START);

    const CameraInput& f = c.flight;
    c.flies = f.forward + f.back + f.strafeLeft + f.strafeRight + f.turnLeft + f.turnRight +
              f.lookUp + f.lookDown + f.climb + f.descend > 0.0f;
    c.active = c.flies || c.bomb || c.fullStop || c.autopilotToggle;
    return c;
}

// The first connected joystick that GLFW knows as a gamepad, or -1.
static int firstGamepad()
{
    for (int jid = GLFW_JOYSTICK_1; jid <= GLFW_JOYSTICK_LAST; jid++)
        if (glfwJoystickIsGamepad(jid)) return jid;
    return -1;
}

void pollGamepad()
{
    if (g_timedemo) return;
    GLFWgamepadstate state = {};
    int jid = firstGamepad();
    if (jid < 0 || !glfwGetGamepadState(jid, &state)) {
        // No pad (or it was just pulled out): nothing pushed, nothing held.
        padPrevious = GLFWgamepadstate{};
        g_analogInput = CameraInput{};
        return;
    }
    PadCommands c = gamepadMap(state, padPrevious);
    padPrevious = state;
    g_analogInput = c.flight;
    if (!c.active) return;

    g_lastInput = worldClock();
    if (c.flies || c.fullStop) autopilotHandBack();
    if (c.fullStop) camVel = {0.0f, 0.0f, 0.0f};
    if (c.bomb) dropBomb();
    if (c.autopilotToggle) autopilotToggle();
}
