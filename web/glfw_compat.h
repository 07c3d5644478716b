// web/glfw_compat.h -- what the program uses of GLFW 3.3 that emscripten's
// GLFW (3.2) lacks, given to every file of the web build (-include): the
// gamepad's state through the browser's gamepad API (its "standard"
// mapping, which is GLFW's gamepad layout), and raw mouse motion, which a
// browser's pointer lock gives anyway.
#pragma once
#include <GLFW/glfw3.h>
#include <emscripten/html5.h>

#define GLFW_GAMEPAD_BUTTON_A 0
#define GLFW_GAMEPAD_BUTTON_B 1
#define GLFW_GAMEPAD_BUTTON_X 2
#define GLFW_GAMEPAD_BUTTON_Y 3
#define GLFW_GAMEPAD_BUTTON_LEFT_BUMPER 4
#define GLFW_GAMEPAD_BUTTON_RIGHT_BUMPER 5
#define GLFW_GAMEPAD_BUTTON_BACK 6
#define GLFW_GAMEPAD_BUTTON_START 7
#define GLFW_GAMEPAD_BUTTON_GUIDE 8
#define GLFW_GAMEPAD_BUTTON_LEFT_THUMB 9
#define GLFW_GAMEPAD_BUTTON_RIGHT_THUMB 10
#define GLFW_GAMEPAD_BUTTON_DPAD_UP 11
#define GLFW_GAMEPAD_BUTTON_DPAD_RIGHT 12
#define GLFW_GAMEPAD_BUTTON_DPAD_DOWN 13
#define GLFW_GAMEPAD_BUTTON_DPAD_LEFT 14
#define GLFW_GAMEPAD_BUTTON_LAST GLFW_GAMEPAD_BUTTON_DPAD_LEFT
#define GLFW_GAMEPAD_AXIS_LEFT_X 0
#define GLFW_GAMEPAD_AXIS_LEFT_Y 1
#define GLFW_GAMEPAD_AXIS_RIGHT_X 2
#define GLFW_GAMEPAD_AXIS_RIGHT_Y 3
#define GLFW_GAMEPAD_AXIS_LEFT_TRIGGER 4
#define GLFW_GAMEPAD_AXIS_RIGHT_TRIGGER 5
#define GLFW_GAMEPAD_AXIS_LAST GLFW_GAMEPAD_AXIS_RIGHT_TRIGGER
#define GLFW_RAW_MOUSE_MOTION 0x00033005

typedef struct GLFWgamepadstate {
    unsigned char buttons[15];
    float axes[6];
} GLFWgamepadstate;

static inline int glfwRawMouseMotionSupported(void) { return GLFW_FALSE; }

// The browser's pad jid in its standard mapping, sampled afresh.
static inline int webGamepad(int jid, EmscriptenGamepadEvent* pad)
{
    if (jid == GLFW_JOYSTICK_1) emscripten_sample_gamepad_data();
    if (jid >= emscripten_get_num_gamepads()) return 0;
    if (emscripten_get_gamepad_status(jid, pad) != EMSCRIPTEN_RESULT_SUCCESS) return 0;
    return pad->connected && pad->mapping[0] == 's' && pad->numAxes >= 4 && pad->numButtons >= 17;
}

static inline int glfwJoystickIsGamepad(int jid)
{
    EmscriptenGamepadEvent pad;
    return webGamepad(jid, &pad);
}

static inline int glfwGetGamepadState(int jid, GLFWgamepadstate* state)
{
    // The standard mapping's buttons, in GLFW's order.
    static const int kFrom[15] = {0, 1, 2, 3, 4, 5, 8, 9, 16, 10, 11, 12, 15, 13, 14};
    EmscriptenGamepadEvent pad;
    if (!webGamepad(jid, &pad)) return GLFW_FALSE;
    for (int b = 0; b < 15; b++) state->buttons[b] = pad.digitalButton[kFrom[b]] ? GLFW_PRESS : GLFW_RELEASE;
    for (int a = 0; a < 4; a++) state->axes[a] = (float)pad.axis[a];
    state->axes[GLFW_GAMEPAD_AXIS_LEFT_TRIGGER] = (float)(2.0 * pad.analogButton[6] - 1.0);
    state->axes[GLFW_GAMEPAD_AXIS_RIGHT_TRIGGER] = (float)(2.0 * pad.analogButton[7] - 1.0);
    return GLFW_TRUE;
}
