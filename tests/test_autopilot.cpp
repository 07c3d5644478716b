// The autopilot flown as the frame loop flies it, without drawing: each
// frame autopilotFly then updateCamera, at fixed 1/60 s steps, for minutes
// of world time. What a person watching would notice is checked: it never
// skims the ground, keeps well clear of it nearly always, travels rather
// than circles, cruises near its speed, and gives the keys back at once.
#include <gtest/gtest.h>

#include <cmath>
#include <GLFW/glfw3.h>

#include "glcontext.h"
#include "world.h"
#include "flight/autopilot.h"
#include "flight/flight.h"
#include "app/keys.h"
#include "state/settings.h"
#include "state/runstate.h"
#include "bombs/bombs.h"
#include "terrain/height.h"

namespace {

const float kFrame = 1.0f / 60.0f;

// The start of a run with the autopilot switched on.
void resetRun(const Settings& s)
{
    autopilotHandBack();
    resetWorld();
    S = s;
    g_autopilotBombs = false;
    g_autopilot = true;
}

void fly(GLFWwindow* window = nullptr)
{
    autopilotFly(kFrame);
    updateCamera(window, kFrame);
}

float clearance() { return camPos.y - terrainHeight(camPos.x, camPos.z); }

struct FlightLog {
    float lowest = 1e9f;       // least clearance over the ground beneath
    int   frames = 0, clear15 = 0;
    float path = 0.0f;         // length flown
    float net = 0.0f;          // distance from start to end
    float meanSpeed = 0.0f;    // horizontal, over the last four minutes
    float worstSideways = 0.0f;  // most motion off the heading, units/s, same span
};

FlightLog flyFor(float seconds)
{
    FlightLog log;
    Vec3 start = camPos, prev = camPos;
    int n = (int)lroundf(seconds * 60.0f), settled = 0;
    for (int i = 0; i < n; i++) {
        fly();
        Vec3 d = sub3(camPos, prev);
        log.path += sqrtf(dot3(d, d));
        float c = clearance();
        log.lowest = fminf(log.lowest, c);
        log.clear15 += c >= 15.0f;
        log.frames++;
        if (i >= 60 * 60) {   // after the first minute: the cruise
            Vec3 flat = {d.x / kFrame, 0.0f, d.z / kFrame};
            log.meanSpeed += sqrtf(dot3(flat, flat));
            // Averaged over a second, as a viewer sees the motion.
            static Vec3 second;
            second = add3(second, flat);
            if (++settled % 60 == 0) {
                Vec3 avg = scale3(second, 1.0f / 60.0f);
                log.worstSideways = fmaxf(log.worstSideways, fabsf(dot3(avg, cameraRight())));
                second = {0.0f, 0.0f, 0.0f};
            }
        }
        prev = camPos;
    }
    log.meanSpeed /= (float)(n - 60 * 60);
    Vec3 d = sub3(camPos, start);
    log.net = sqrtf(dot3(d, d));
    return log;
}

Settings tallestRoughest()
{
    Settings s = kDefaultSettings;
    s.mountainFreq = 4.0f;
    s.mountainRough = 1.0f;
    s.mountainMinH = 80.0f;
    s.mountainMaxH = 80.0f;
    return s;
}

// Bomb craters as the tallest ranges make them (blast size 20 x 80): a wide
// flattened disc, a deep bowl and its raised rim, on and beside the way out.
void addBigCraters()
{
    for (Vec3 at : {Vec3{0, 0, -500}, Vec3{250, 0, -1400}, Vec3{-300, 0, -2300},
                    Vec3{100, 0, -3300}})
        addCrater({at.x, at.z, 800.0f, 256.0f, 130.0f});
}

class AutopilotTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        autopilotHandBack();
        g_autopilotBombs = false;
        resetWorld();
    }
};

}  // namespace

// Five minutes over the default desert and over the tallest, roughest
// ranges with craters: never within 10 of the ground, 15 or more above it
// nearly always, far from where it set out, at about its cruise.
TEST_F(AutopilotTest, FiveMinutesFollowTheGroundAndCoverIt)
{
    struct Row { const char* name; Settings s; bool craters; } rows[] = {
        {"defaults", kDefaultSettings, false},
        {"tallest roughest ranges, craters", tallestRoughest(), true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        resetRun(r.s);
        if (r.craters) addBigCraters();
        camPos.y = terrainHeight(0.0f, 0.0f) + 25.0f;   // taken over at its height
        FlightLog log = flyFor(300.0f);
        EXPECT_GE(log.lowest, 10.0f);
        EXPECT_GE(log.clear15, log.frames * 95 / 100) << log.clear15 << " of " << log.frames;
        EXPECT_GE(log.net, 0.5f * log.path) << "path " << log.path;
        EXPECT_GT(log.path, 5000.0f) << "it travels";
        EXPECT_LT(log.worstSideways, 5.0f) << "its motion follows its heading";
        if (!r.craters) {
            EXPECT_NEAR(log.meanSpeed, kAutopilotCruise, 5.0f);
        }
        EXPECT_NEAR(camPitch, -0.18f, 0.02f);
        EXPECT_TRUE(g_keyOverride);
    }
}

// The yaw wanders without a jump: no frame turns it more than the turn
// key's own rate, and over a minute it turns both ways.
TEST_F(AutopilotTest, YawWandersAtTheKeysRate)
{
    resetRun(kDefaultSettings);
    float lowest = 0.0f, highest = 0.0f;
    for (int i = 0; i < 60 * 120; i++) {
        float before = camYaw;
        fly();
        ASSERT_LE(fabsf(camYaw - before), kTurnRate * kFrame + 1e-5f) << "frame " << i;
        lowest = fminf(lowest, camYaw);
        highest = fmaxf(highest, camYaw);
    }
    EXPECT_GT(highest - lowest, 0.2f) << "it wanders";
    EXPECT_LT(highest - lowest, 3.0f) << "it does not circle";
}

// A flight key through the key callback, W or X among them, ends the
// autopilot: from the next frame nothing it held steers the camera. Tab
// toggles it; other keys leave it flying. Bombs fall only when asked for.
TEST_F(AutopilotTest, FlightKeysHandBackTabToggles)
{
    GLFWwindow* window = testGlContext();
    for (int key : {GLFW_KEY_W, GLFW_KEY_A, GLFW_KEY_LEFT, GLFW_KEY_PAGE_DOWN, GLFW_KEY_X}) {
        SCOPED_TRACE(key);
        resetRun(kDefaultSettings);
        camPos.y = 500.0f;
        for (int i = 0; i < 120; i++) fly(window);
        keyCB(window, key, 0, GLFW_PRESS, 0);
        EXPECT_FALSE(g_autopilot);
        EXPECT_FALSE(g_keyOverride);
        Vec3 vel = camVel;
        float yaw = camYaw, pitch = camPitch, y = camPos.y;
        fly(window);   // the window holds no key: the camera only glides on
        EXPECT_EQ(camVel.x, vel.x);
        EXPECT_EQ(camVel.z, vel.z);
        EXPECT_EQ(camYaw, yaw);
        EXPECT_EQ(camPitch, pitch);
        EXPECT_EQ(camPos.y, y);
    }

    resetRun(kDefaultSettings);
    for (int key : {GLFW_KEY_G, GLFW_KEY_1, GLFW_KEY_Q})
        keyCB(window, key, 0, GLFW_PRESS, 0);
    EXPECT_TRUE(g_autopilot) << "commands that do not fly leave it flying";
    keyCB(window, GLFW_KEY_TAB, 0, GLFW_PRESS, 0);
    EXPECT_FALSE(g_autopilot);
    keyCB(window, GLFW_KEY_TAB, 0, GLFW_REPEAT, 0);
    EXPECT_FALSE(g_autopilot) << "a held Tab toggles once";
    keyCB(window, GLFW_KEY_TAB, 0, GLFW_PRESS, 0);
    EXPECT_TRUE(g_autopilot);

    // Bombs: none in 45 s unless asked; asked, one at 20 s and one at 40 s.
    for (bool asked : {false, true}) {
        resetRun(kDefaultSettings);
        g_autopilotBombs = asked;
        int drops = 0;
        for (int i = 0; i < 60 * 45; i++) {
            fly();
            int active = 0;
            for (const Bomb& b : bombs) active += b.active;
            if (active > drops) {
                drops = active;
                EXPECT_NEAR(i / 60.0f, 20.0f * drops, 0.1f);
            }
        }
        EXPECT_EQ(drops, asked ? 2 : 0);
    }

    // The timedemo flies its own script: the autopilot keeps out of it.
    resetRun(kDefaultSettings);
    g_timedemo = true;
    keyCB(window, GLFW_KEY_TAB, 0, GLFW_PRESS, 0);
    EXPECT_TRUE(g_autopilot);
    fly(window);
    EXPECT_FALSE(g_keyOverride);
}

namespace {

// A run of frames of any length, as the frame loop flies them: the frame's
// flight, then the bombs.
struct StepLog {
    float lowest = 1e9f;   // least clearance seen at a frame
    float path = 0.0f;     // length flown, frame to frame
    float net = 0.0f;      // distance from start to end
    Vec3  end;             // where it is at the end
};

StepLog flyFrames(float seconds, float (*nextStep)())
{
    StepLog log;
    Vec3 start = camPos, prev = camPos;
    for (double t = 0.0; t < seconds;) {
        float step = nextStep();
        flyFrame(nullptr, step);
        updateBombs(step);
        t += step;
        Vec3 d = sub3(camPos, prev);
        log.path += sqrtf(dot3(d, d));
        log.lowest = fminf(log.lowest, clearance());
        prev = camPos;
    }
    Vec3 d = sub3(camPos, start);
    log.net = sqrtf(dot3(d, d));
    log.end = camPos;
    return log;
}

float g_fixedStep = kFrame;
float fixedStep() { return g_fixedStep; }
// Steps drawn at random between a 60th of a second and 0.6 s, the same
// draws on every run.
unsigned g_stepDraw = 12345u;
float randomStep()
{
    g_stepDraw = g_stepDraw * 1664525u + 1013904223u;
    return kFrame + (0.6f - kFrame) * (float)(g_stepDraw >> 8) / 16777216.0f;
}

}  // namespace

// Over the tallest, roughest ranges the autopilot flies by the world's time,
// not by the frame rate: at a 60th of a second, at ten, three and two frames
// a second, and at steps that change at random from frame to frame, it keeps
// 15 units or more above the ground and travels (its net advance 90 % of
// its path). Frames that end on the same moments of world time as the 60ths
// do (0.1 s, 0.5 s) end the flight where the 60ths end it.
TEST_F(AutopilotTest, SteadyAtAnyFrameRate)
{
    struct Row { const char* name; float step; bool sameMoments; } rows[] = {
        {"1/60 s", kFrame, true}, {"0.1 s", 0.1f, true}, {"0.33 s", 0.33f, false},
        {"0.5 s", 0.5f, true}, {"random 1/60 .. 0.6 s", 0.0f, false},
    };
    Vec3 sixtieths = {0.0f, 0.0f, 0.0f};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        resetRun(tallestRoughest());
        camPos.y = terrainHeight(0.0f, 0.0f) + 25.0f;
        g_fixedStep = r.step;
        g_stepDraw = 12345u;
        StepLog log = flyFrames(300.0f, r.step > 0.0f ? fixedStep : randomStep);
        printf("[ measured ] %s: lowest clearance %.2f, net advance %.1f of %.1f (%.1f %%)\n",
               r.name, log.lowest, log.net, log.path, 100.0f * log.net / log.path);
        EXPECT_GE(log.lowest, 15.0f);
        EXPECT_GE(log.net, 0.9f * log.path);
        EXPECT_GT(log.path, 10000.0f) << "it travels";
        if (r.step == kFrame) sixtieths = log.end;
        Vec3 off = sub3(log.end, sixtieths);
        if (r.sameMoments) {
            EXPECT_LT(sqrtf(dot3(off, off)), 1.0f) << "the flight of the 60ths";
        }
    }
}

// An hour of world time at three frames a second, a bomb every 20 s digging
// craters along the way: it keeps travelling and never comes within 10
// units of the ground.
TEST_F(AutopilotTest, AnHourOfSlowFramesWithBombs)
{
    resetRun(tallestRoughest());
    g_autopilotBombs = true;
    camPos.y = terrainHeight(0.0f, 0.0f) + 25.0f;
    g_fixedStep = 0.33f;
    StepLog log = flyFrames(3600.0f, fixedStep);
    printf("[ measured ] an hour at 0.33 s with bombs: lowest clearance %.2f, "
           "net advance %.1f of %.1f (%.1f %%), %d craters\n",
           log.lowest, log.net, log.path, 100.0f * log.net / log.path, g_nCraters);
    EXPECT_GE(log.lowest, 10.0f);
    EXPECT_GE(log.net, 0.9f * log.path);
    EXPECT_GT(g_nCraters, 150) << "the bombs fell";
}

namespace {

// What the autopilot's own bombs show a viewer over a flight: how many burst,
// and how many of them burst ahead of the camera nearer than the fog's end
// and keep the cloud's axis within a 16:9 view's horizontal field for its
// first three seconds.
struct DropLog {
    int bursts = 0, seen = 0;
    float lowest = 1e9f;   // least clearance seen at a frame
    StepLog flight;
};

DropLog flyWatchingDrops(float seconds, float step)
{
    const float halfField = atanf(0.28867513f / 0.5f * 16.0f / 9.0f);
    const float fogEnd = fmaxf(23.0f, g_viewRadius - 8.0f);
    DropLog log;
    bool wasExploded[kBombSlots] = {};
    bool inView[kBombSlots] = {};   // the burst watched so far keeps to the view
    Vec3 start = camPos, prev = camPos;
    for (double t = 0.0; t < seconds; t += step) {
        flyFrame(nullptr, step);
        updateBombs(step);
        log.lowest = fminf(log.lowest, clearance());
        Vec3 d = {camPos.x - prev.x, 0.0f, camPos.z - prev.z};   // over the ground
        log.flight.path += sqrtf(dot3(d, d));
        prev = camPos;
        Vec3 ahead = cameraFlatForward(), right = cameraRight();
        for (int i = 0; i < kBombSlots; i++) {
            const Bomb& b = bombs[i];
            bool exploded = b.active && b.exploded;
            Vec3 to = {b.x - camPos.x, 0.0f, b.z - camPos.z};
            float forward = dot3(to, ahead), across = dot3(to, right);
            bool viewed = forward > 0.0f && fabsf(atan2f(across, forward)) < halfField;
            if (exploded && !wasExploded[i]) {
                log.bursts++;
                inView[i] = viewed && sqrtf(dot3(to, to)) < fogEnd;
            } else if (exploded && inView[i] && b.age < 3.0f) {
                inView[i] = viewed;
            } else if (exploded && inView[i]) {
                log.seen++;
                inView[i] = false;
            }
            wasExploded[i] = exploded;
        }
    }
    Vec3 d = {camPos.x - start.x, 0.0f, camPos.z - start.z};
    log.flight.net = sqrtf(dot3(d, d));
    return log;
}

}  // namespace

// An hour of the screensaver with bombs at the default settings, flown at a
// 60th of a second and at three frames a second: the autopilot knows where
// its bombs will burst and keeps 15 units over their craters too; four of
// five of them burst ahead, nearer than the fog's end, and the cloud stays
// in the view while it grows; and the flight still travels.
TEST_F(AutopilotTest, AnHourOfItsOwnBombsBurstingAheadInView)
{
    for (float step : {kFrame, 0.33f}) {
        SCOPED_TRACE(step);
        resetRun(kDefaultSettings);
        g_autopilotBombs = true;
        camPos.y = terrainHeight(0.0f, 0.0f) + 25.0f;
        DropLog log = flyWatchingDrops(3600.0f, step);
        printf("[ measured ] an hour at %.3f s with its bombs: lowest clearance %.2f, "
               "%d of %d bursts ahead in view, net advance %.1f of %.1f\n", step, log.lowest,
               log.seen, log.bursts, log.flight.net, log.flight.path);
        EXPECT_GE(log.lowest, 15.0f);
        EXPECT_GE(log.bursts, 170);
        EXPECT_GE(log.seen, log.bursts * 8 / 10);
        EXPECT_GE(log.flight.net, 0.9f * log.flight.path) << "it never circles";
    }
}

// A frame's flight is its sub-steps: a frame of 0.1 s flies exactly what six
// frames of a 60th fly, and a person's keys still move the camera once per
// frame by the whole step.
TEST_F(AutopilotTest, AFrameIsFlownInSixtiethsOnlyByTheAutopilot)
{
    resetRun(kDefaultSettings);
    for (int i = 0; i < 6; i++) flyFrame(nullptr, 0.1f / 6.0f);
    Vec3 sixths = camPos;
    float yawSixths = camYaw;
    resetRun(kDefaultSettings);
    flyFrame(nullptr, 0.1f);
    EXPECT_EQ(camPos.x, sixths.x);
    EXPECT_EQ(camPos.y, sixths.y);
    EXPECT_EQ(camPos.z, sixths.z);
    EXPECT_EQ(camYaw, yawSixths);

    // Keys held by the program, no autopilot: one update of the whole step.
    resetRun(kDefaultSettings);
    g_autopilot = false;
    g_keyOverride = true;
    g_heldKeys[GLFW_KEY_W] = 1;
    flyFrame(nullptr, 0.5f);
    EXPECT_FLOAT_EQ(camVel.z, -kThrust * 0.5f);
    EXPECT_FLOAT_EQ(camPos.z, -kThrust * 0.5f * 0.5f) << "glides the whole step on the new speed";

    // A stall of an hour is flown in a bounded number of sub-steps.
    resetRun(kDefaultSettings);
    flyFrame(nullptr, 3600.0f);
    EXPECT_TRUE(std::isfinite(camPos.x) && std::isfinite(camPos.y));
    EXPECT_GE(clearance(), kClearance - 1e-3f);
}
