// flight/autopilot.cpp -- flying the camera through its held-key override.
#include "flight/autopilot.h"

#include <cmath>             // Required for: sinf(), cosf(), atan2f(), sqrtf(), fabsf()
#include <cstring>           // Required for: strcmp(), memset()
#include <vector>            // Required for: the craters near the way ahead
#include <GLFW/glfw3.h>      // Required for: key codes

#include "flight/flight.h"
#include "state/runstate.h"  // Required for: g_timedemo
#include "bombs/bombs.h"     // Required for: dropBombAt(), bombFallSeconds(), bombCrater()
#include "terrain/height.h"  // Required for: terrainHeight(), terrainHeightRow(), cratersNear()
#include "terrain/mesh.h"    // Required for: terrainLayout(), the fog's end
#include "terrain/noise.h"   // Required for: valnoise()

bool g_autopilot = false;
bool g_autopilotBombs = false;

static bool   apEngaged = false;   // the override is ours and the course is set
static double apClock = 0.0;       // world time it has flown, seconds
static float  apCourseBase = 0.0f; // the course is this plus the wander
static float  apBombClock = 0.0f;  // seconds since its last bomb
static float  apStrafeDebt = 0.0f; // sideways units still to strafe (+ right)
static float  apClimbDebt = 0.0f;  // height still to climb (+ up)
static int    apBombSlot = -1;     // the slot of its bomb still falling, -1 for none
static Crater apBombCrater;        // the crater that bomb will dig
static float  apWatchLeft = 0.0f;  // seconds it still flies slowly to watch its bomb

// The course: two octaves of value noise of the elapsed time, on rows of
// their own, within +-0.45 rad of where it set out. A turn alone does not
// turn the glide, so the heading wanders about the glide's direction: the
// strafe then cancels the glide's sideways part (at most 54 x sin 0.45 = 24,
// within the strafe's 28) and the motion follows the heading. The turn rate
// this asks for stays below 0.06 rad/s.
static const float kWanderSlow = 40.0f, kWanderSlowAmp = 0.6f;   // seconds per lattice step, radians
static const float kWanderFast = 11.0f, kWanderFastAmp = 0.3f;
static const float kWanderRowSlow = 0.5f, kWanderRowFast = 7.5f;

static const float kCruiseBand = 1.0f;    // units/s of glide speed left alone
static const float kGlideNoticed = 5.0f;  // units/s: slower counts as rest when taking over
static const float kPitchHold = -0.18f;   // the starting look, slightly down
static const float kClearHold = 25.0f;    // aim this far above the highest ground ahead
static const float kClearLow = 18.0f;     // never plan to pass below this clearance (15 and a margin)
static const float kClimbGain = 1.2f;     // units/s of climb per unit below the aim
static const float kScanStep = 4.0f;      // units between ground samples ahead
static const float kScanMin = 60.0f;      // always look at least this far ahead...
static const float kScanSeconds = 3.0f;   // ...and this many seconds of glide
static const float kScanMax = 520.0f;     // the most it looks ahead
static const float kClimbMargin = 0.7f;   // share of the climb rate it plans with
static const float kBombEvery = 20.0f;    // seconds of flight between bombs

// Its own bombs burst ahead, where the cloud is seen: kBurstAhead of the
// fog's end in front of the camera at the burst, and from the drop it flies
// no faster than lets the cloud still be kKeepAhead of that distance in
// front when the cloud has grown, kCloudGrowth seconds later (at the default
// render distance: 96 ahead, at 24 units/s, 24 ahead at the end).
static const float kBurstAhead = 0.8f;
static const float kKeepAhead = 0.25f;
static const float kCloudGrowth = 3.0f;

// Angle a brought into -pi .. pi.
static float wrapAngle(float a) { return atan2f(sinf(a), cosf(a)); }

// The course's wander at elapsed time t, radians.
static float wander(double t)
{
    float slow = valnoise((float)(t / kWanderSlow), kWanderRowSlow) - 0.5f;
    float fast = valnoise((float)(t / kWanderFast), kWanderRowFast) - 0.5f;
    return kWanderSlowAmp * slow + kWanderFastAmp * fast;
}

// The heading of a horizontal direction, in camYaw's terms (0 faces -z).
static float headingOf(Vec3 v) { return atan2f(v.x, -v.z); }

bool autopilotArg(const char* arg)
{
    if (strcmp(arg, "--autopilot") == 0)       g_autopilot = true;
    else if (strcmp(arg, "--autopilot-bombs") == 0) g_autopilotBombs = true;
    else return false;
    return true;
}

void autopilotSetWanderPhase(double seconds) { apClock = seconds; }

void autopilotHandBack()
{
    if (!g_autopilot) return;
    g_autopilot = false;
    apEngaged = false;
    g_keyOverride = false;
    memset(g_heldKeys, 0, sizeof g_heldKeys);
}

void autopilotToggle()
{
    if (g_timedemo) return;
    if (g_autopilot) autopilotHandBack();
    else g_autopilot = true;
}

void autopilotFlightKey(int key)
{
    switch (key) {
    case GLFW_KEY_W: case GLFW_KEY_A: case GLFW_KEY_S: case GLFW_KEY_D:
    case GLFW_KEY_LEFT: case GLFW_KEY_RIGHT: case GLFW_KEY_UP: case GLFW_KEY_DOWN:
    case GLFW_KEY_PAGE_UP: case GLFW_KEY_PAGE_DOWN: case GLFW_KEY_X:
        autopilotHandBack();
        break;
    default: break;
    }
}

// Holds one of a pair of keys for this frame so that, frame by frame, the
// key's fixed rate adds up to the wanted rate: the debt carries what is
// still owed (units, + toward `up`) from frame to frame.
static void holdToward(float* debt, float wanted, float rate, float dt, int up, int down)
{
    float step = rate * dt;
    *debt += wanted * dt;
    if (*debt > step) *debt = step;       // a wanted rate beyond the key's own is not saved up
    if (*debt < -step) *debt = -step;
    if (*debt >= 0.5f * step)       { g_heldKeys[up] = 1;   *debt -= step; }
    else if (*debt <= -0.5f * step) { g_heldKeys[down] = 1; *debt += step; }
}

// Holds the turn key toward an angle when it is more than half a frame's
// turn away.
static void turnToward(float error, float dt, int plus, int minus)
{
    float half = 0.5f * kTurnRate * dt;
    if (error > half) g_heldKeys[plus] = 1;
    else if (error < -half) g_heldKeys[minus] = 1;
}

// What the ground ahead asks of the flight.
struct GroundPlan {
    float aim;        // height to hold: above the highest ground ahead
    float speed;      // glide speed it can climb in time at
    bool  urgent;     // ground ahead would pass too close: climb at once
};

// Its bomb still falling, if any: the slot is still that bomb's.
static bool bombFalling()
{
    if (apBombSlot < 0) return false;
    const Bomb& b = bombs[apBombSlot];
    if (b.active && !b.exploded && b.x == apBombCrater.x && b.z == apBombCrater.z) return true;
    apBombSlot = -1;
    return false;
}

// The ground of the way ahead as it will be once its falling bomb has dug
// its crater: the craters that may reach the scan's reach, and that one.
static std::vector<Crater> apSoonCraters;
static HeightParams        apSoonParams;

static void gatherSoonCraters(Vec3 pos)
{
    float r = kScanMax + kScanStep;
    apSoonCraters.resize((size_t)g_nCraters + 1);
    int n = cratersNear(g_craters, g_nCraters, pos.x - r, pos.x + r, pos.z - r, pos.z + r,
                        apSoonCraters.data());
    apSoonCraters[(size_t)n] = apBombCrater;
    apSoonCraters.resize((size_t)n + 1);
    apSoonParams = heightParams();
}

// The ground it must clear at (x, z): as it is, and, while its bomb falls,
// as the crater will leave it, whichever is higher.
static float groundToClear(float x, float z, bool soon)
{
    float now = terrainHeight(x, z);
    if (!soon) return now;
    float later;
    terrainHeightRow(&x, 1, z, apSoonParams, apSoonCraters.data(), (int)apSoonCraters.size(), &later);
    return fmaxf(now, later);
}

// Scans the ground along the motion, as far as the climbs it finds need.
static GroundPlan scanAhead(Vec3 pos, Vec3 dir, float speed)
{
    bool soon = bombFalling();
    if (soon) gatherSoonCraters(pos);
    GroundPlan plan = {groundToClear(pos.x, pos.z, soon) + kClearHold, kAutopilotCruise, false};
    float highest = plan.aim - kClearHold;
    float climbRate = kClimbMargin * kClimb;
    float reach = fmaxf(kScanMin, speed * kScanSeconds);
    for (float d = kScanStep; d <= reach && d <= kScanMax; d += kScanStep) {
        float g = groundToClear(pos.x + dir.x * d, pos.z + dir.z * d, soon);
        if (g > highest) {
            highest = g;
            // Far enough to out-climb this rise at the present speed.
            float rise = highest + kClearHold - pos.y;
            if (rise > 0.0f) reach = fmaxf(reach, d + speed * rise / kClimb);
        }
        // To pass d at kClearLow the climb must be done in d / speed seconds.
        float need = g + kClearLow - pos.y;
        if (need > 0.0f) {
            float canFly = climbRate * d / need;
            if (canFly < plan.speed) plan.speed = canFly;
            if (need > climbRate * d / fmaxf(speed, 1.0f)) plan.urgent = true;
        }
    }
    plan.aim = highest + kClearHold;
    return plan;
}

// Starts flying from wherever the camera is: the course sets out along the
// glide, or along the heading from rest, and the heading turns onto it at
// the turn key's rate.
static void engage()
{
    apEngaged = true;
    bool gliding = dot3(camVel, camVel) > kGlideNoticed * kGlideNoticed;
    apCourseBase = (gliding ? headingOf(camVel) : camYaw) - wander(apClock);
    apStrafeDebt = apClimbDebt = 0.0f;
    apBombClock = 0.0f;
    apBombSlot = -1;
    apWatchLeft = 0.0f;
}

// The fog's end now: what lies farther is sky.
static float fogEndNow() { return terrainLayout(camPos.x, camPos.z).fogEnd; }

// The speed it watches its bomb at: the cloud still well in front once grown.
static float watchSpeed()
{
    return (1.0f - kKeepAhead) * kBurstAhead * fogEndNow() / kCloudGrowth;
}

// How far the glide carries it in `seconds` from a speed of `from` along
// the heading, braking at the throttle's rate to `to` and holding it there.
static float glideWhileBraking(float from, float to, float seconds)
{
    if (from <= to) return from * seconds;
    float braking = fminf((from - to) / kThrust, seconds);
    return from * braking - 0.5f * kThrust * braking * braking + to * (seconds - braking);
}

// Drops its bomb on its way, so far ahead that, flown to at the speed it
// watches at, the burst is kBurstAhead of the fog's end ahead.
static void dropAhead(Vec3 heading, float ahead)
{
    float fall = bombFallSeconds();
    float distance = kBurstAhead * fogEndNow() + glideWhileBraking(fmaxf(ahead, 0.0f), watchSpeed(), fall);
    apBombSlot = dropBombAt(camPos.x + heading.x * distance, camPos.z + heading.z * distance);
    apBombCrater = bombCrater(bombs[apBombSlot]);
    apWatchLeft = fall + kCloudGrowth;
}

void autopilotFly(float dt)
{
    if (!g_autopilot || g_timedemo) return;
    if (!apEngaged) engage();
    g_keyOverride = true;
    memset(g_heldKeys, 0, sizeof g_heldKeys);
    apClock += dt;

    Vec3 heading = cameraFlatForward();
    Vec3 right = cameraRight();
    float speed = sqrtf(dot3(camVel, camVel));
    float ahead = dot3(camVel, heading);
    float side = dot3(camVel, right);

    float course = apCourseBase + wander(apClock);
    turnToward(wrapAngle(course - camYaw), dt, GLFW_KEY_RIGHT, GLFW_KEY_LEFT);
    turnToward(kPitchHold - camPitch, dt, GLFW_KEY_UP, GLFW_KEY_DOWN);

    // The ground ahead along the motion, which the strafe keeps on the heading.
    GroundPlan plan = scanAhead(camPos, heading, speed);

    // Throttle: the glide along the heading held at the speed the ground
    // allows, and slower around a drop of its own.
    float cruise = fminf(kAutopilotCruise, plan.speed);
    if (apWatchLeft > 0.0f) cruise = fminf(cruise, watchSpeed());
    if (ahead < cruise - kCruiseBand)      g_heldKeys[GLFW_KEY_W] = 1;
    else if (ahead > cruise + kCruiseBand) g_heldKeys[GLFW_KEY_S] = 1;

    // Strafe: the glide's sideways part cancelled, as far as the strafe reaches.
    holdToward(&apStrafeDebt, -side, kStrafe, dt, GLFW_KEY_D, GLFW_KEY_A);

    // Height: toward the aim, at full climb when the ground ahead is near.
    float climb = plan.urgent ? kClimb : kClimbGain * (plan.aim - camPos.y);
    holdToward(&apClimbDebt, climb, kClimb, dt, GLFW_KEY_PAGE_UP, GLFW_KEY_PAGE_DOWN);

    apWatchLeft = fmaxf(apWatchLeft - dt, 0.0f);
    if (g_autopilotBombs) {
        apBombClock += dt;
        if (apBombClock >= kBombEvery) {
            apBombClock -= kBombEvery;
            dropAhead(heading, ahead);
        }
    }
}
