// app/keys.cpp -- the key callback: settings steps, toggles, stop, bomb, quit.
#include "app/keys.h"

#include <cmath>             // Required for: fmodf()
#include <GLFW/glfw3.h>      // Required for: key codes, glfwSetWindowShouldClose(), window placement

#include "app/helpkeys.h"       // Required for: helpKey()
#include "bombs/bombs.h"        // Required for: dropBomb()
#include "capture/capture.h"    // Required for: requestShot()
#include "flight/autopilot.h"   // Required for: autopilotFlightKey(), autopilot toggle
#include "overlay/framegraph.h" // Required for: g_showFrameGraph
#include "overlay/status.h"     // Required for: printSettings()
#include "state/camera.h"       // Required for: camVel
#include "state/clock.h"        // Required for: worldClock()
#include "state/runstate.h"     // Required for: g_lastInput, g_showAlt, g_fullscreen, g_winX..g_winH
#include "state/settings.h"     // Required for: S, g_viewRadius

// One stepped setting key: value + step, then kept within lo .. hi, the
// lower bound tested first. A bound given as a field (loField, hiField) is
// the other member of a minimum/maximum pair, read at the moment of the key,
// so the pair never crosses.
struct SettingStep {
    int          key;
    float*       value;
    float        step;
    float        lo, hi;
    const float* loField;   // overrides lo when set
    const float* hiField;   // overrides hi when set
};

const float kHeightMax = 80.0f;                  // highest range height
const float kSizeMin = 1.0f, kSizeMax = 30.0f;   // cactus size range
const float kHueStep = 0.01f;                    // hues wrap in 100 steps
const float kPaired = 0.0f;                      // bound taken from the pair field instead

static const SettingStep kSettingSteps[] = {
    // key                   value              step    lo              hi              loField           hiField
    {GLFW_KEY_3,             &S.mountainFreq,  -0.05f,  0.2f,           4.0f,           nullptr,          nullptr},
    {GLFW_KEY_4,             &S.mountainFreq,   0.05f,  0.2f,           4.0f,           nullptr,          nullptr},
    {GLFW_KEY_COMMA,         &S.mountainRough, -0.05f,  0.0f,           1.0f,           nullptr,          nullptr},
    {GLFW_KEY_PERIOD,        &S.mountainRough,  0.05f,  0.0f,           1.0f,           nullptr,          nullptr},
    {GLFW_KEY_T,             &S.mountainMinH,  -1.0f,   0.0f,           kPaired,        nullptr,          &S.mountainMaxH},
    {GLFW_KEY_Y,             &S.mountainMinH,   1.0f,   0.0f,           kPaired,        nullptr,          &S.mountainMaxH},
    {GLFW_KEY_U,             &S.mountainMaxH,  -1.0f,   kPaired,        kHeightMax,     &S.mountainMinH,  nullptr},
    {GLFW_KEY_I,             &S.mountainMaxH,   1.0f,   kPaired,        kHeightMax,     &S.mountainMinH,  nullptr},
    {GLFW_KEY_5,             &S.cactusFreq,    -0.02f,  0.0f,           1.0f,           nullptr,          nullptr},
    {GLFW_KEY_6,             &S.cactusFreq,     0.02f,  0.0f,           1.0f,           nullptr,          nullptr},
    {GLFW_KEY_7,             &S.cactusSizeVar, -0.02f,  0.0f,           0.95f,          nullptr,          nullptr},
    {GLFW_KEY_8,             &S.cactusSizeVar,  0.02f,  0.0f,           0.95f,          nullptr,          nullptr},
    {GLFW_KEY_J,             &S.cactusMinSize, -0.5f,   kSizeMin,       kPaired,        nullptr,          &S.cactusMaxSize},
    {GLFW_KEY_K,             &S.cactusMinSize,  0.5f,   kSizeMin,       kPaired,        nullptr,          &S.cactusMaxSize},
    {GLFW_KEY_N,             &S.cactusMaxSize, -0.5f,   kPaired,        kSizeMax,       &S.cactusMinSize, nullptr},
    {GLFW_KEY_M,             &S.cactusMaxSize,  0.5f,   kPaired,        kSizeMax,       &S.cactusMinSize, nullptr},
    {GLFW_KEY_LEFT_BRACKET,  &g_viewRadius,   -16.0f,   kViewRadiusMin, kViewRadiusMax, nullptr,          nullptr},
    {GLFW_KEY_RIGHT_BRACKET, &g_viewRadius,    16.0f,   kViewRadiusMin, kViewRadiusMax, nullptr,          nullptr},
};

// Applies one stepped setting key.
static void stepSetting(const SettingStep& k)
{
    float lo = k.loField ? *k.loField : k.lo;
    float hi = k.hiField ? *k.hiField : k.hi;
    float v = *k.value + k.step;
    if (v < lo)      v = lo;
    else if (v > hi) v = hi;
    *k.value = v;
}

// Steps a hue by one step down or up, wrapping around within 0 .. 1; the
// decrease adds a whole turn first so fmodf never sees a negative value.
static float stepHue(float hue, bool up)
{
    return up ? fmodf(hue + kHueStep, 1.0f) : fmodf(hue - kHueStep + 1.0f, 1.0f);
}

// Acts on a setting key; returns false when the key steps no setting.
static bool settingKey(int key)
{
    switch (key) {
    case GLFW_KEY_1:     S.terrainHue = stepHue(S.terrainHue, false);   return true;
    case GLFW_KEY_2:     S.terrainHue = stepHue(S.terrainHue, true);    return true;
    case GLFW_KEY_9:     S.cactusHue  = stepHue(S.cactusHue, false);    return true;
    case GLFW_KEY_0:     S.cactusHue  = stepHue(S.cactusHue, true);     return true;
    // The arm count is refused at its ends, not clamped, so a file value
    // outside 0 .. kArmsCeiling is only ever walked back toward the range.
    case GLFW_KEY_MINUS: if (S.maxArms > 0) S.maxArms -= 1;             return true;
    case GLFW_KEY_EQUAL: if (S.maxArms < kArmsCeiling) S.maxArms += 1;  return true;
    default: break;
    }
    for (const SettingStep& k : kSettingSteps) {
        if (k.key == key) {
            stepSetting(k);
            return true;
        }
    }
    return false;
}

// Full screen (F) and the windowed place it returns to. The window manager
// applies a switch some time after it is asked for, and when F comes faster
// than it works, the window's reports (and reads of its place and size) run
// behind: a report of the full screen can come after the switch back to a
// window has been asked for, and a report of the windowed place after the
// switch to full screen. A report that matches what was asked proves
// nothing either, as an earlier switch's report matches too. So until
// kSwitchSettles seconds have passed since the last F, in either direction,
// F keeps the place it already has, positions (which jump about while the
// manager frames and unframes the window) do not count, and neither does a
// size that is the full screen's; another size is the user's, resizing the
// window just back from full screen, and counts at once.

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

// Toggles full screen: on, the window takes the primary monitor at its
// current mode; off, it goes back to the windowed place and size. On, a
// settled window's place and size are read afresh (its reports may not have
// come yet); within kSwitchSettles of the last F it keeps the place it has.
// Without a monitor or mode to go to, nothing changes.
void toggleFullscreen(GLFWwindow* window)
{
    if (!g_fullscreen) {
        GLFWmonitor* monitor = glfwGetPrimaryMonitor();
        const GLFWvidmode* mode = monitor ? glfwGetVideoMode(monitor) : nullptr;
        if (!mode) return;
        if (!switchPending()) {
            glfwGetWindowPos(window, &g_winX, &g_winY);
            glfwGetWindowSize(window, &g_winW, &g_winH);
        }
        g_fullscreen = 1;
        fsWidth = mode->width;
        fsHeight = mode->height;
        glfwSetWindowMonitor(window, monitor, 0, 0, mode->width, mode->height, mode->refreshRate);
    } else {
        g_fullscreen = 0;
        glfwSetWindowMonitor(window, nullptr, g_winX, g_winY, g_winW, g_winH, 0);
    }
    fsSwitched = true;
    fsLastSwitch = glfwGetTime();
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
    if (settingKey(key)) printSettings();
}
