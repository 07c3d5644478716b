// app/keys.cpp -- the key callback: settings steps, toggles, stop, bomb, quit.
#include "app/keys.h"

#include <cmath>             // Required for: fmodf()
#include <GLFW/glfw3.h>      // Required for: key codes, glfwSetWindowShouldClose()

#include "app/fullscreen.h"     // Required for: toggleFullscreen()
#include "app/helpkeys.h"       // Required for: helpKey()
#include "bombs/bombs.h"        // Required for: dropBomb()
#include "capture/capture.h"    // Required for: requestShot()
#include "flight/autopilot.h"   // Required for: autopilotFlightKey(), autopilot toggle
#include "overlay/overlay.h"    // Required for: g_showAlt, g_showFrameGraph
#include "overlay/status.h"     // Required for: printSettings()
#include "render/vecmath.h"     // Required for: clampLowFirst()
#include "state/camera.h"       // Required for: camVel
#include "state/clock.h"        // Required for: worldClock()
#include "state/runstate.h"     // Required for: g_lastInput
#include "state/settings.h"     // Required for: kSettingRows

// The setting keys: each steps its row of the settings table
// (state/settings.h) one step down (-1) or up (+1).
struct SettingKey {
    int key;
    int row;
    int direction;
};

static const SettingKey kSettingKeys[] = {
    {GLFW_KEY_1,             SET_TERRAIN_HUE,     -1}, {GLFW_KEY_2,              SET_TERRAIN_HUE,     +1},
    {GLFW_KEY_3,             SET_MOUNTAIN_FREQ,   -1}, {GLFW_KEY_4,              SET_MOUNTAIN_FREQ,   +1},
    {GLFW_KEY_COMMA,         SET_MOUNTAIN_ROUGH,  -1}, {GLFW_KEY_PERIOD,         SET_MOUNTAIN_ROUGH,  +1},
    {GLFW_KEY_T,             SET_MOUNTAIN_MIN_H,  -1}, {GLFW_KEY_Y,              SET_MOUNTAIN_MIN_H,  +1},
    {GLFW_KEY_U,             SET_MOUNTAIN_MAX_H,  -1}, {GLFW_KEY_I,              SET_MOUNTAIN_MAX_H,  +1},
    {GLFW_KEY_5,             SET_CACTUS_FREQ,     -1}, {GLFW_KEY_6,              SET_CACTUS_FREQ,     +1},
    {GLFW_KEY_7,             SET_CACTUS_SIZE_VAR, -1}, {GLFW_KEY_8,              SET_CACTUS_SIZE_VAR, +1},
    {GLFW_KEY_J,             SET_CACTUS_MIN_SIZE, -1}, {GLFW_KEY_K,              SET_CACTUS_MIN_SIZE, +1},
    {GLFW_KEY_N,             SET_CACTUS_MAX_SIZE, -1}, {GLFW_KEY_M,              SET_CACTUS_MAX_SIZE, +1},
    {GLFW_KEY_9,             SET_CACTUS_HUE,      -1}, {GLFW_KEY_0,              SET_CACTUS_HUE,      +1},
    {GLFW_KEY_MINUS,         SET_MAX_ARMS,        -1}, {GLFW_KEY_EQUAL,          SET_MAX_ARMS,        +1},
    {GLFW_KEY_LEFT_BRACKET,  SET_VIEW_RADIUS,     -1}, {GLFW_KEY_RIGHT_BRACKET,  SET_VIEW_RADIUS,     +1},
};

int settingKey(int row, int direction)
{
    for (const SettingKey& k : kSettingKeys)
        if (k.row == row && k.direction == direction) return k.key;
    return 0;
}

// A hue one step down or up, wrapping around within 0 .. 1; the decrease
// adds a whole turn first so fmodf never sees a negative value.
static float stepHue(float hue, float step, int direction)
{
    return direction > 0 ? fmodf(hue + step, 1.0f) : fmodf(hue - step + 1.0f, 1.0f);
}

// Steps one row of the settings table as its kind says: in single
// precision, then kept within its bounds (a pair's member bounded by the
// other's value at this moment, so the pair never crosses), or wrapped (the
// hues). The arm count is refused at its ends, not clamped, so a file value
// beyond them is only ever walked back toward the range.
static void stepSetting(const SettingRow& r, int direction)
{
    if (r.kind == SETTING_WHOLE) {
        const int step = (int)r.step;
        if (direction < 0 && *r.whole > (int)r.lowest) *r.whole -= step;
        if (direction > 0 && *r.whole < (int)r.highest) *r.whole += step;
        return;
    }
    if (r.kind == SETTING_HUE) {
        *r.value = stepHue(*r.value, r.step, direction);
        return;
    }
    const float lo = r.kind == SETTING_MAX ? *kSettingRows[r.pair].value : r.lowest;
    const float hi = r.kind == SETTING_MIN ? *kSettingRows[r.pair].value : r.highest;
    const float v = direction > 0 ? *r.value + r.step : *r.value - r.step;
    *r.value = clampLowFirst(v, lo, hi);
}

// Acts on a setting key; returns false when the key steps no setting.
static bool settingKeyPressed(int key)
{
    for (const SettingKey& k : kSettingKeys) {
        if (k.key == key) {
            stepSetting(kSettingRows[k.row], k.direction);
            return true;
        }
    }
    return false;
}

// The window's key callback. Scancode and modifiers are ignored, so Shift
// and the other modifiers change nothing, but for Alt+Enter: full screen,
// as F, where Windows users look for it.
void keyCB(GLFWwindow* window, int key, int, int action, int mods)
{
    if (action != GLFW_PRESS && action != GLFW_REPEAT) return;
    // A screenshot shows the scene as it was: P leaves the panel's clock alone.
    if (key == GLFW_KEY_P) {
        if (action == GLFW_PRESS) requestShot();
        return;
    }
    g_lastInput = worldClock();
    bool press = action == GLFW_PRESS;
    autopilotFlightKey(key);   // a flight key of the user takes the controls back
    if (helpKey(key, action)) return;   // F1, H; Escape while the help is shown
    if (key == GLFW_KEY_ENTER && (mods & GLFW_MOD_ALT)) {
        if (press) toggleFullscreen(window);
        return;
    }

    switch (key) {
    case GLFW_KEY_ESCAPE: glfwSetWindowShouldClose(window, GLFW_TRUE); return;
    case GLFW_KEY_SPACE:  if (press) dropBomb();                       return;
    case GLFW_KEY_X:      if (press) camVel = {0.0f, 0.0f, 0.0f};      return;
    case GLFW_KEY_F:      if (press) toggleFullscreen(window);         return;
    case GLFW_KEY_G:      if (press) g_showAlt = !g_showAlt;           return;
    case GLFW_KEY_TAB:    if (press) autopilotToggle();                return;
    case GLFW_KEY_F3:     if (press) g_showFrameGraph = !g_showFrameGraph; return;
    default: break;
    }
    if (settingKeyPressed(key)) printSettings();
}
