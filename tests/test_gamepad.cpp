// The controller's mapping, one pure function, read as a table of pads a
// person might hold: sticks inside and beyond the dead zone, at half and full
// deflection, both triggers, and buttons pressed and held. Then what its
// amounts do in flight: half a push, half the key's rate.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <GLFW/glfw3.h>

#include "flight/flight.h"
#include "flight/gamepad.h"
#include "state/settings.h"
#include "terrain/height.h"

namespace {

// A pad at rest: sticks centred, triggers released (-1), no button down.
GLFWgamepadstate restingPad()
{
    GLFWgamepadstate s;
    memset(&s, 0, sizeof s);
    s.axes[GLFW_GAMEPAD_AXIS_LEFT_TRIGGER] = -1.0f;
    s.axes[GLFW_GAMEPAD_AXIS_RIGHT_TRIGGER] = -1.0f;
    return s;
}

const float kHalf = (0.5f - 0.15f) / 0.85f;   // the amount of a half deflection

}  // namespace

TEST(Gamepad, SticksAndTriggersBecomeControlAmounts)
{
    struct Row {
        const char* name;
        int axis;
        float value;
        float CameraInput::*control;   // the one control it pushes, or null for none
        float amount;
    } rows[] = {
        {"left stick inside the dead zone", GLFW_GAMEPAD_AXIS_LEFT_Y, -0.15f, nullptr, 0},
        {"right stick inside the dead zone", GLFW_GAMEPAD_AXIS_RIGHT_X, 0.14f, nullptr, 0},
        {"left stick full up throttles", GLFW_GAMEPAD_AXIS_LEFT_Y, -1.0f, &CameraInput::forward, 1},
        {"left stick half down brakes", GLFW_GAMEPAD_AXIS_LEFT_Y, 0.5f, &CameraInput::back, kHalf},
        {"left stick full left strafes", GLFW_GAMEPAD_AXIS_LEFT_X, -1.0f, &CameraInput::strafeLeft, 1},
        {"left stick half right strafes", GLFW_GAMEPAD_AXIS_LEFT_X, 0.5f, &CameraInput::strafeRight, kHalf},
        {"right stick full right turns", GLFW_GAMEPAD_AXIS_RIGHT_X, 1.0f, &CameraInput::turnRight, 1},
        {"right stick half left turns", GLFW_GAMEPAD_AXIS_RIGHT_X, -0.5f, &CameraInput::turnLeft, kHalf},
        {"right stick full up looks up", GLFW_GAMEPAD_AXIS_RIGHT_Y, -1.0f, &CameraInput::lookUp, 1},
        {"right stick half down looks down", GLFW_GAMEPAD_AXIS_RIGHT_Y, 0.5f, &CameraInput::lookDown, kHalf},
        {"a stick past full counts as full", GLFW_GAMEPAD_AXIS_LEFT_Y, -1.2f, &CameraInput::forward, 1},
        {"right trigger pulled climbs", GLFW_GAMEPAD_AXIS_RIGHT_TRIGGER, 1.0f, &CameraInput::climb, 1},
        {"left trigger half way descends", GLFW_GAMEPAD_AXIS_LEFT_TRIGGER, 0.0f, &CameraInput::descend, kHalf},
        {"trigger barely touched", GLFW_GAMEPAD_AXIS_RIGHT_TRIGGER, -0.72f, nullptr, 0},
    };
    float CameraInput::*all[] = {
        &CameraInput::turnLeft, &CameraInput::turnRight, &CameraInput::lookUp, &CameraInput::lookDown,
        &CameraInput::forward, &CameraInput::back, &CameraInput::strafeLeft, &CameraInput::strafeRight,
        &CameraInput::climb, &CameraInput::descend,
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        GLFWgamepadstate pad = restingPad();
        pad.axes[r.axis] = r.value;
        PadCommands c = gamepadMap(pad, restingPad());
        for (auto control : all)
            EXPECT_NEAR(c.flight.*control, control == r.control ? r.amount : 0.0f, 1e-6f);
        EXPECT_EQ(c.flies, r.control != nullptr);
        EXPECT_EQ(c.active, r.control != nullptr);
        EXPECT_FALSE(c.bomb || c.fullStop || c.autopilotToggle);
    }

    // Both triggers at once: climb and descent cancel in flight, as the keys do.
    GLFWgamepadstate pad = restingPad();
    pad.axes[GLFW_GAMEPAD_AXIS_LEFT_TRIGGER] = pad.axes[GLFW_GAMEPAD_AXIS_RIGHT_TRIGGER] = 1.0f;
    PadCommands c = gamepadMap(pad, restingPad());
    EXPECT_EQ(c.flight.climb, 1.0f);
    EXPECT_EQ(c.flight.descend, 1.0f);
}

// A, B and Start act once per press: held on, they do nothing more; let go
// and pressed again, once more. Other buttons do nothing.
TEST(Gamepad, ButtonsActOncePerPress)
{
    struct Row { int button; bool PadCommands::*command; } rows[] = {
        {GLFW_GAMEPAD_BUTTON_A, &PadCommands::bomb},
        {GLFW_GAMEPAD_BUTTON_B, &PadCommands::fullStop},
        {GLFW_GAMEPAD_BUTTON_START, &PadCommands::autopilotToggle},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.button);
        GLFWgamepadstate up = restingPad(), down = restingPad();
        down.buttons[r.button] = GLFW_PRESS;
        PadCommands press = gamepadMap(down, up), held = gamepadMap(down, down),
                    release = gamepadMap(up, down), again = gamepadMap(down, up);
        EXPECT_TRUE(press.*r.command && press.active && !press.flies);
        EXPECT_FALSE(held.*r.command);
        EXPECT_FALSE(release.*r.command);
        EXPECT_TRUE(again.*r.command);
        int others = (press.bomb ? 1 : 0) + (press.fullStop ? 1 : 0) + (press.autopilotToggle ? 1 : 0);
        EXPECT_EQ(others, 1);
    }
    GLFWgamepadstate up = restingPad(), down = restingPad();
    down.buttons[GLFW_GAMEPAD_BUTTON_Y] = GLFW_PRESS;
    EXPECT_FALSE(gamepadMap(down, up).active);
}

// Half a push of a control gives half the key's rate, in flight: a second of
// half right stick turns 0.7 rad, half throttle reaches 11 units/s; with the
// key also held the key's full rate wins, never more.
TEST(Gamepad, HalfAPushFliesAtHalfTheRate)
{
    S = kDefaultSettings;
    g_nCraters = 0;
    camPos = {0.0f, 500.0f, 0.0f};
    camVel = {0.0f, 0.0f, 0.0f};
    camYaw = 0.0f;
    camPitch = 0.0f;
    g_keyOverride = true;
    memset(g_heldKeys, 0, sizeof g_heldKeys);

    g_analogInput = CameraInput{};
    g_analogInput.forward = 0.5f;
    g_analogInput.climb = 0.5f;
    for (int i = 0; i < 60; i++) updateCamera(nullptr, 1.0f / 60.0f);
    EXPECT_NEAR(camVel.z, -11.0f, 1e-3f);
    EXPECT_NEAR(camPos.y, 511.0f, 1e-2f);

    g_analogInput = CameraInput{};
    g_analogInput.turnRight = 0.5f;
    for (int i = 0; i < 60; i++) updateCamera(nullptr, 1.0f / 60.0f);
    EXPECT_NEAR(camYaw, 0.7f, 1e-4f);

    camYaw = 0.0f;
    g_heldKeys[GLFW_KEY_RIGHT] = 1;
    for (int i = 0; i < 60; i++) updateCamera(nullptr, 1.0f / 60.0f);
    EXPECT_NEAR(camYaw, 1.4f, 1e-4f) << "key and stick together: the key's rate";
    g_analogInput = CameraInput{};
    g_keyOverride = false;
    memset(g_heldKeys, 0, sizeof g_heldKeys);
}
