// The keyboard commands through the real key callback on a real window:
// what each key does to its setting at the bounds, the status line it
// prints, and what presses, repeats, releases and modifiers change.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <GLFW/glfw3.h>

#include "glcontext.h"
#include "flight/flight.h"
#include "app/keys.h"
#include "overlay/overlay.h"
#include "state/runstate.h"
#include "state/settings.h"
#include "bombs/bombs.h"
#include "world.h"

namespace {

GLFWwindow* window() { return testGlContext(); }

// Everything the keys may touch, back to the start of a run; the key time
// before any key, so that a key's stamp shows.
void resetState()
{
    resetWorld();
    g_lastInput = -1.0;
    glfwSetWindowShouldClose(window(), GLFW_FALSE);
}

// Sends one key event and returns what it printed on standard output.
std::string sendKey(int key, int action, int mods = 0)
{
    testing::internal::CaptureStdout();
    keyCB(window(), key, 0, action, mods);
    fflush(stdout);
    return testing::internal::GetCapturedStdout();
}

int activeBombs()
{
    int n = 0;
    for (const Bomb& b : bombs) n += b.active ? 1 : 0;
    return n;
}

int countOf(const std::string& text, char c)
{
    int n = 0;
    for (char t : text) n += t == c;
    return n;
}

class KeysTest : public ::testing::Test {
protected:
    void SetUp() override { resetState(); }
    void TearDown() override { resetState(); }
};

}  // namespace

// Every float setting key, as a press and as a repeat, with and without
// Shift: the value it leaves and the status line it prints (at a bound too).
TEST_F(KeysTest, SettingKeysStepWithinTheirBoundsAndReprint)
{
    struct Row {
        int key;
        float* field;
        float before, after;
        const char* shown;          // in the status line printed
        float* other = nullptr;     // the pair's other member, when set up
        float otherValue = 0.0f;
    } rows[] = {
        {GLFW_KEY_1, &S.terrainHue, 0.075f, 0.065f, "terrainHue=0.065"},
        {GLFW_KEY_1, &S.terrainHue, 0.0f, 0.99f, "terrainHue=0.990"},
        {GLFW_KEY_2, &S.terrainHue, 0.5f, 0.51f, "terrainHue=0.510"},
        {GLFW_KEY_2, &S.terrainHue, 0.995f, 0.005f, "terrainHue=0.005"},
        {GLFW_KEY_3, &S.mountainFreq, 1.0f, 0.95f, "mtnFreq=0.95"},
        {GLFW_KEY_3, &S.mountainFreq, 0.22f, 0.2f, "mtnFreq=0.20"},
        {GLFW_KEY_4, &S.mountainFreq, 4.0f, 4.0f, "mtnFreq=4.00"},
        {GLFW_KEY_COMMA, &S.mountainRough, 0.02f, 0.0f, "mtnRough=0.00"},
        {GLFW_KEY_PERIOD, &S.mountainRough, 0.5f, 0.55f, "mtnRough=0.55"},
        {GLFW_KEY_PERIOD, &S.mountainRough, 0.98f, 1.0f, "mtnRough=1.00"},
        {GLFW_KEY_T, &S.mountainMinH, 6.0f, 5.0f, "mtnH=5-26"},
        {GLFW_KEY_T, &S.mountainMinH, 0.0f, 0.0f, "mtnH=0-26"},
        {GLFW_KEY_Y, &S.mountainMinH, 6.0f, 7.0f, "mtnH=7-26"},
        {GLFW_KEY_Y, &S.mountainMinH, 25.5f, 26.0f, "mtnH=26-26"},
        {GLFW_KEY_Y, &S.mountainMinH, 20.0f, 20.0f, "mtnH=20-20", &S.mountainMaxH, 20.0f},
        {GLFW_KEY_U, &S.mountainMaxH, 20.0f, 20.0f, "mtnH=20-20", &S.mountainMinH, 20.0f},
        {GLFW_KEY_U, &S.mountainMaxH, 26.0f, 25.0f, "mtnH=6-25"},
        {GLFW_KEY_U, &S.mountainMaxH, 6.5f, 6.0f, "mtnH=6-6"},
        {GLFW_KEY_I, &S.mountainMaxH, 26.0f, 27.0f, "mtnH=6-27"},
        {GLFW_KEY_I, &S.mountainMaxH, 79.5f, 80.0f, "mtnH=6-80"},
        {GLFW_KEY_5, &S.cactusFreq, 0.01f, 0.0f, "cactusFreq=0.00"},
        {GLFW_KEY_6, &S.cactusFreq, 0.35f, 0.37f, "cactusFreq=0.37"},
        {GLFW_KEY_6, &S.cactusFreq, 0.99f, 1.0f, "cactusFreq=1.00"},
        {GLFW_KEY_7, &S.cactusSizeVar, 0.55f, 0.53f, "sizeVar=0.53"},
        {GLFW_KEY_7, &S.cactusSizeVar, 0.01f, 0.0f, "sizeVar=0.00"},
        {GLFW_KEY_8, &S.cactusSizeVar, 0.94f, 0.95f, "sizeVar=0.95"},
        {GLFW_KEY_J, &S.cactusMinSize, 4.0f, 3.5f, "size=3.5-12.0"},
        {GLFW_KEY_J, &S.cactusMinSize, 1.2f, 1.0f, "size=1.0-12.0"},
        {GLFW_KEY_K, &S.cactusMinSize, 4.0f, 4.5f, "size=4.5-12.0"},
        {GLFW_KEY_K, &S.cactusMinSize, 12.0f, 12.0f, "size=12.0-12.0"},
        {GLFW_KEY_N, &S.cactusMaxSize, 12.0f, 11.5f, "size=4.0-11.5"},
        {GLFW_KEY_N, &S.cactusMaxSize, 4.3f, 4.0f, "size=4.0-4.0"},
        {GLFW_KEY_M, &S.cactusMaxSize, 12.0f, 12.5f, "size=4.0-12.5"},
        {GLFW_KEY_M, &S.cactusMaxSize, 30.0f, 30.0f, "size=4.0-30.0"},
        {GLFW_KEY_9, &S.cactusHue, 0.0f, 0.99f, "cactusHue=0.990"},
        {GLFW_KEY_9, &S.cactusHue, 0.33f, 0.32f, "cactusHue=0.320"},
        {GLFW_KEY_0, &S.cactusHue, 0.995f, 0.005f, "cactusHue=0.005"},
        {GLFW_KEY_LEFT_BRACKET, &g_viewRadius, 128.0f, 112.0f, "rDist=112"},
        {GLFW_KEY_LEFT_BRACKET, &g_viewRadius, 50.0f, 40.0f, "rDist=40"},
        {GLFW_KEY_RIGHT_BRACKET, &g_viewRadius, 128.0f, 144.0f, "rDist=144"},
        {GLFW_KEY_RIGHT_BRACKET, &g_viewRadius, 960.0f, 960.0f, "rDist=960"},
        // A render distance above the range (as a config file may give)
        // comes back to the bound with either key.
        {GLFW_KEY_LEFT_BRACKET, &g_viewRadius, 1000.0f, 960.0f, "rDist=960"},
    };
    for (int action : {GLFW_PRESS, GLFW_REPEAT})
        for (int mods : {0, GLFW_MOD_SHIFT, GLFW_MOD_SHIFT | GLFW_MOD_CONTROL}) {
            for (const Row& r : rows) {
                SCOPED_TRACE(testing::Message() << "key " << r.key << " action " << action
                                                << " mods " << mods << " from " << r.before);
                resetState();
                *r.field = r.before;
                if (r.other) *r.other = r.otherValue;
                Settings sBefore = S;
                float radiusBefore = g_viewRadius;
                double t = glfwGetTime();
                std::string out = sendKey(r.key, action, mods);
                EXPECT_NEAR(*r.field, r.after, 1e-5f);
                if (r.other) { EXPECT_EQ(*r.other, r.otherValue); }
                // No other value moves.
                *r.field = r.before;
                EXPECT_EQ(memcmp(&S, &sBefore, sizeof S), 0);
                if (r.field != &g_viewRadius) { EXPECT_EQ(g_viewRadius, radiusBefore); }
                EXPECT_GE(g_lastInput, t);
                EXPECT_EQ(out.rfind('\r', 0), 0u) << out;
                EXPECT_EQ(countOf(out, '\r'), 1) << out;
                EXPECT_NE(out.find(r.shown), std::string::npos) << out;
                EXPECT_EQ(countOf(out, '\n'), 0) << out;
            }
        }
}

// The arm count steps by one and is refused, not clamped, at 0 and 12: a
// file value outside the range stays when stepped further out and comes
// back one per press.
TEST_F(KeysTest, ArmCountIsRefusedAtItsEnds)
{
    struct Row { int key; int before, after; const char* shown; } rows[] = {
        {GLFW_KEY_MINUS, 5, 4, "maxArms=4"},
        {GLFW_KEY_MINUS, 0, 0, "maxArms=0"},
        {GLFW_KEY_MINUS, -3, -3, "maxArms=-3"},
        {GLFW_KEY_MINUS, 20, 19, "maxArms=19"},
        {GLFW_KEY_EQUAL, 5, 6, "maxArms=6"},
        {GLFW_KEY_EQUAL, 12, 12, "maxArms=12"},
        {GLFW_KEY_EQUAL, 20, 20, "maxArms=20"},
        {GLFW_KEY_EQUAL, -3, -2, "maxArms=-2"},
    };
    for (int action : {GLFW_PRESS, GLFW_REPEAT})
        for (int mods : {0, GLFW_MOD_SHIFT}) {
            for (const Row& r : rows) {
                SCOPED_TRACE(testing::Message() << "key " << r.key << " from " << r.before
                                                << " action " << action << " mods " << mods);
                resetState();
                S.maxArms = r.before;
                std::string out = sendKey(r.key, action, mods);
                EXPECT_EQ(S.maxArms, r.after);
                EXPECT_NE(out.find(r.shown), std::string::npos) << out;
            }
        }
}

// Space, X, F and G act once per press and never on a repeat; Escape asks
// the window to close on either.
TEST_F(KeysTest, CommandKeysActOnPressOnly)
{
    // X: full stop.
    camVel = {10.0f, 0.0f, -20.0f};
    sendKey(GLFW_KEY_X, GLFW_REPEAT);
    EXPECT_EQ(camVel.z, -20.0f);
    sendKey(GLFW_KEY_X, GLFW_PRESS);
    EXPECT_EQ(camVel.x, 0.0f);
    EXPECT_EQ(camVel.y, 0.0f);
    EXPECT_EQ(camVel.z, 0.0f);

    // G: the gauge flag, toggled by presses alone.
    sendKey(GLFW_KEY_G, GLFW_PRESS);
    EXPECT_EQ(g_showAlt, 1);
    sendKey(GLFW_KEY_G, GLFW_REPEAT);
    sendKey(GLFW_KEY_G, GLFW_REPEAT);
    EXPECT_EQ(g_showAlt, 1);
    sendKey(GLFW_KEY_G, GLFW_PRESS);
    EXPECT_EQ(g_showAlt, 0);

    // Space: one bomb per press.
    sendKey(GLFW_KEY_SPACE, GLFW_PRESS);
    EXPECT_EQ(activeBombs(), 1);
    sendKey(GLFW_KEY_SPACE, GLFW_REPEAT);
    EXPECT_EQ(activeBombs(), 1);

    // F: a repeat leaves the window as it is (the switch itself is driven
    // end to end, where a window manager handles it).
    sendKey(GLFW_KEY_F, GLFW_REPEAT);
    EXPECT_EQ(g_fullscreen, 0);

    // Escape, on a repeat as well as a press.
    sendKey(GLFW_KEY_ESCAPE, GLFW_REPEAT);
    EXPECT_TRUE(glfwWindowShouldClose(window()));
    glfwSetWindowShouldClose(window(), GLFW_FALSE);
    sendKey(GLFW_KEY_ESCAPE, GLFW_PRESS);
    EXPECT_TRUE(glfwWindowShouldClose(window()));

    // None of these is a setting: no status line.
    EXPECT_EQ(sendKey(GLFW_KEY_G, GLFW_PRESS), "");
}

// A release changes nothing at all, not even the time of the last input;
// keys without a command only stamp that time.
TEST_F(KeysTest, ReleaseChangesNothingAndOtherKeysOnlyWakeThePanel)
{
    const int commandKeys[] = {
        GLFW_KEY_ESCAPE, GLFW_KEY_SPACE, GLFW_KEY_X, GLFW_KEY_F, GLFW_KEY_G,
        GLFW_KEY_1, GLFW_KEY_2, GLFW_KEY_3, GLFW_KEY_4, GLFW_KEY_COMMA, GLFW_KEY_PERIOD,
        GLFW_KEY_T, GLFW_KEY_Y, GLFW_KEY_U, GLFW_KEY_I, GLFW_KEY_5, GLFW_KEY_6,
        GLFW_KEY_7, GLFW_KEY_8, GLFW_KEY_J, GLFW_KEY_K, GLFW_KEY_N, GLFW_KEY_M,
        GLFW_KEY_9, GLFW_KEY_0, GLFW_KEY_MINUS, GLFW_KEY_EQUAL,
        GLFW_KEY_LEFT_BRACKET, GLFW_KEY_RIGHT_BRACKET,
    };
    camVel = {1.0f, 0.0f, 2.0f};
    Settings sBefore = S;
    for (int key : commandKeys) {
        SCOPED_TRACE(key);
        EXPECT_EQ(sendKey(key, GLFW_RELEASE), "");
    }
    EXPECT_EQ(memcmp(&S, &sBefore, sizeof S), 0);
    EXPECT_EQ(g_viewRadius, kDefaultViewRadius);
    EXPECT_EQ(g_lastInput, -1.0);
    EXPECT_EQ(g_showAlt, 0);
    EXPECT_EQ(g_fullscreen, 0);
    EXPECT_EQ(camVel.x, 1.0f);
    EXPECT_EQ(activeBombs(), 0);
    EXPECT_FALSE(glfwWindowShouldClose(window()));

    // Flight keys and keys without a command: the time only.
    for (int key : {GLFW_KEY_W, GLFW_KEY_LEFT, GLFW_KEY_Q, GLFW_KEY_SLASH, GLFW_KEY_F11,
                    GLFW_KEY_KP_ADD, GLFW_KEY_UNKNOWN}) {
        for (int action : {GLFW_PRESS, GLFW_REPEAT}) {
            SCOPED_TRACE(testing::Message() << "key " << key << " action " << action);
            g_lastInput = -1.0;
            double t = glfwGetTime();
            EXPECT_EQ(sendKey(key, action), "");
            EXPECT_GE(g_lastInput, t);
        }
    }
    EXPECT_EQ(memcmp(&S, &sBefore, sizeof S), 0);
    EXPECT_EQ(g_viewRadius, kDefaultViewRadius);
    EXPECT_EQ(camVel.x, 1.0f);
}
