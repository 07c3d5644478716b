// The flight camera as a pilot feels it: the keys are held through
// g_heldKeys for whole seconds of 60 Hz frames and the resulting glide,
// heading and height are checked; the view matrix is read back from a real
// GL context.
#include <gtest/gtest.h>

#include <cmath>
#include <GLFW/glfw3.h>

#include "glcontext.h"
#include "flight/flight.h"
#include "state/settings.h"
#include "terrain/height.h"
#include "world.h"

namespace {

const float kFrame = 1.0f / 60.0f;
const float kHighUp = 500.0f;   // far above any ground the defaults make


// Starts a case at rest in the run's starting pose, defaults in force, no
// crater, no key held; the held keys are the test's (g_heldKeys).
void resetFlight()
{
    resetWorld();
    g_keyOverride = true;
}

// Holds the given keys for the given number of frames, then releases them.
void hold(std::initializer_list<int> keys, int frames)
{
    for (int k : keys) g_heldKeys[k] = 1;
    for (int i = 0; i < frames; i++) updateCamera(nullptr, kFrame);
    for (int k : keys) g_heldKeys[k] = 0;
}

int framesFor(float seconds) { return (int)lroundf(seconds * 60.0f); }

float speedOf(Vec3 v) { return sqrtf(v.x * v.x + v.y * v.y + v.z * v.z); }

// The highest ground on a coarse grid around the origin: a mountain top.
Vec3 findPeak()
{
    Vec3 best = {0.0f, -1e9f, 0.0f};
    for (float x = -1500.0f; x <= 1500.0f; x += 10.0f)
        for (float z = -1500.0f; z <= 1500.0f; z += 10.0f) {
            float h = terrainHeight(x, z);
            if (h > best.y) best = {x, h, z};
        }
    return best;
}

class FlightTest : public WorldTest {
protected:
    void SetUp() override { resetFlight(); }
};

}  // namespace

// Each flight key, held for one second from rest high above the ground,
// moves the camera its own way and nothing else.
TEST_F(FlightTest, EachFlightKeyActsOnItsOwnAxis)
{
    struct Row {
        const char* name;
        int key;
        float dYaw, dPitch;   // radians after one second
        Vec3 dPos;            // units after one second
        float speed;          // glide speed left after one second
    } rows[] = {
        {"Left turns left",      GLFW_KEY_LEFT,      -1.4f, 0.0f, {0, 0, 0}, 0},
        {"Right turns right",    GLFW_KEY_RIGHT,      1.4f, 0.0f, {0, 0, 0}, 0},
        {"Up looks up",          GLFW_KEY_UP,         0.0f, 1.4f, {0, 0, 0}, 0},
        {"Down looks down",      GLFW_KEY_DOWN,       0.0f, -1.4f, {0, 0, 0}, 0},
        {"W thrusts ahead",      GLFW_KEY_W,          0.0f, 0.0f, {0, 0, -11.0f}, 22.0f},
        {"S thrusts back",       GLFW_KEY_S,          0.0f, 0.0f, {0, 0, 11.0f}, 22.0f},
        {"D strafes right",      GLFW_KEY_D,          0.0f, 0.0f, {28.0f, 0, 0}, 0},
        {"A strafes left",       GLFW_KEY_A,          0.0f, 0.0f, {-28.0f, 0, 0}, 0},
        {"Page Up climbs",       GLFW_KEY_PAGE_UP,    0.0f, 0.0f, {0, 22.0f, 0}, 0},
        {"Page Down descends",   GLFW_KEY_PAGE_DOWN,  0.0f, 0.0f, {0, -22.0f, 0}, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        resetFlight();
        camPos.y = kHighUp;
        camPitch = 0.0f;   // level, so a second of Up or Down stays inside the limit
        hold({r.key}, 60);
        EXPECT_NEAR(camYaw, r.dYaw, 1e-4f);
        EXPECT_NEAR(camPitch, r.dPitch, 1e-4f);
        // Thrust from rest covers a t^2/2 with a frame's worth of lag.
        float tol = r.speed > 0 ? 0.25f : 1e-3f;
        EXPECT_NEAR(camPos.x, r.dPos.x, tol);
        EXPECT_NEAR(camPos.y, kHighUp + r.dPos.y, 1e-2f);
        EXPECT_NEAR(camPos.z, r.dPos.z, tol);
        EXPECT_NEAR(speedOf(camVel), r.speed, 1e-3f);
        EXPECT_EQ(camVel.y, 0.0f);
    }
}

// W from rest reaches 90 after about 4.1 s and holds it; S then brakes to a
// stop after about as long and drives the camera backward up to 90.
TEST_F(FlightTest, ThrottleReachesTopSpeedThenBrakesAndReverses)
{
    camPos.y = kHighUp;
    hold({GLFW_KEY_W}, framesFor(4.0f));
    EXPECT_NEAR(camVel.z, -88.0f, 0.01f) << "still accelerating just before 4.1 s";
    hold({GLFW_KEY_W}, framesFor(0.2f));
    EXPECT_NEAR(speedOf(camVel), 90.0f, 1e-3f) << "capped soon after 4.1 s";
    hold({GLFW_KEY_W}, framesFor(5.0f));
    EXPECT_NEAR(camVel.z, -90.0f, 1e-3f) << "the cap holds while W stays down";
    EXPECT_NEAR(camVel.x, 0.0f, 1e-4f);

    hold({GLFW_KEY_S}, framesFor(4.0f));
    EXPECT_LT(camVel.z, 0.0f) << "still rolling forward before 4.1 s of braking";
    hold({GLFW_KEY_S}, framesFor(0.2f));
    EXPECT_GT(camVel.z, 0.0f) << "going backward soon after";
    EXPECT_LT(camVel.z, 5.0f);
    hold({GLFW_KEY_S}, framesFor(6.0f));
    EXPECT_NEAR(camVel.z, 90.0f, 1e-3f) << "backward top speed";
    EXPECT_EQ(camPos.y, kHighUp) << "the throttle never changes height";
}

// Looking down as far as allowed and holding W flies level at the usual
// rate: the same ground track as with the eyes on the horizon.
TEST_F(FlightTest, LookingDownDoesNotDive)
{
    camPos.y = kHighUp;
    hold({GLFW_KEY_DOWN}, framesFor(2.0f));
    ASSERT_FLOAT_EQ(camPitch, -1.45f);
    hold({GLFW_KEY_W}, framesFor(2.0f));
    Vec3 downLooking = camPos;

    resetFlight();
    camPos.y = kHighUp;
    camPitch = 0.0f;
    hold({GLFW_KEY_W}, framesFor(2.0f));
    EXPECT_EQ(downLooking.y, kHighUp);
    EXPECT_NEAR(downLooking.x, camPos.x, 1e-3f);
    EXPECT_NEAR(downLooking.z, camPos.z, 1e-3f);
    EXPECT_NEAR(downLooking.z, -44.0f, 0.5f);
}

// After W is let go, a quarter turn leaves the glide untouched: the camera
// drifts on along -z while it looks along +x.
TEST_F(FlightTest, TurningAloneDoesNotBendTheGlide)
{
    camPos.y = kHighUp;
    hold({GLFW_KEY_W}, framesFor(2.0f));
    Vec3 vel = camVel;
    float x0 = camPos.x, z0 = camPos.z;
    hold({GLFW_KEY_RIGHT}, framesFor(1.5707963f / 1.4f));
    EXPECT_EQ(camVel.x, vel.x);
    EXPECT_EQ(camVel.z, vel.z);
    EXPECT_NEAR(camPos.x, x0, 1e-3f);
    EXPECT_LT(camPos.z, z0 - 40.0f);
    Vec3 f = cameraForward();
    EXPECT_NEAR(f.x / cosf(camPitch), 1.0f, 0.02f) << "looking along +x";

    // Thrust now pushes along the new heading and bends the course.
    hold({GLFW_KEY_W}, framesFor(1.0f));
    EXPECT_GT(camVel.x, 20.0f);
}

// The pitch stops at 1.45 however long Up is held; Up and Down together
// leave it where it was.
TEST_F(FlightTest, PitchStopsAtItsLimit)
{
    hold({GLFW_KEY_UP}, framesFor(3.0f));
    EXPECT_EQ(camPitch, 1.45f);
    hold({GLFW_KEY_UP, GLFW_KEY_DOWN}, framesFor(3.0f));
    EXPECT_NEAR(camPitch, 1.45f, 1e-5f);
    hold({GLFW_KEY_DOWN}, framesFor(5.0f));
    EXPECT_EQ(camPitch, -1.45f);
    camPitch = 0.3f;
    hold({GLFW_KEY_UP, GLFW_KEY_DOWN}, framesFor(3.0f));
    EXPECT_NEAR(camPitch, 0.3f, 1e-5f);
}

// Page Down into the rolling ground stops 2 units above it.
TEST_F(FlightTest, DescentStopsTwoUnitsAboveTheGround)
{
    camPos = {37.0f, 30.0f, -81.0f};
    hold({GLFW_KEY_PAGE_DOWN}, framesFor(5.0f));
    EXPECT_FLOAT_EQ(camPos.y, terrainHeight(37.0f, -81.0f) + 2.0f);
}

// Gliding low into a mountain carries the camera over it at the ground's
// height plus 2 without touching its velocity.
TEST_F(FlightTest, GlideClimbsOverAMountain)
{
    Vec3 peak = findPeak();
    ASSERT_GT(peak.y, 15.0f) << "the defaults should raise a range near the origin";
    camPos = {peak.x, terrainHeight(peak.x, peak.z + 150.0f) + 2.0f, peak.z + 150.0f};
    camVel = {0.0f, 0.0f, -30.0f};
    float highest = camPos.y;
    for (int i = 0; i < framesFor(10.0f); i++) {
        updateCamera(nullptr, kFrame);
        float ground = terrainHeight(camPos.x, camPos.z);
        ASSERT_GE(camPos.y, ground + 2.0f - 1e-4f) << "frame " << i;
        highest = fmaxf(highest, camPos.y);
    }
    EXPECT_LT(camPos.z, peak.z - 100.0f) << "flew past the top";
    EXPECT_GT(highest, peak.y + 2.0f - 1.0f);
    EXPECT_EQ(camVel.y, 0.0f);
    EXPECT_EQ(camVel.z, -30.0f);
}

// A zero time step moves nothing, yet raised mountains lift the camera to
// 2 above the new ground at once; a crater opening beneath leaves it be.
TEST_F(FlightTest, ZeroStepMovesNothingButGroundStillLifts)
{
    Vec3 peak = findPeak();
    camPos = {peak.x, peak.y + 2.0f, peak.z};
    camVel = {3.0f, 0.0f, -4.0f};
    camYaw = 0.7f;
    camPitch = 0.2f;
    for (int k : {GLFW_KEY_W, GLFW_KEY_LEFT, GLFW_KEY_UP, GLFW_KEY_D, GLFW_KEY_PAGE_DOWN})
        g_heldKeys[k] = 1;
    updateCamera(nullptr, 0.0f);
    EXPECT_EQ(camPos.x, peak.x);
    EXPECT_EQ(camPos.z, peak.z);
    EXPECT_EQ(camPos.y, peak.y + 2.0f);
    EXPECT_EQ(camVel.x, 3.0f);
    EXPECT_EQ(camVel.z, -4.0f);
    EXPECT_EQ(camYaw, 0.7f);
    EXPECT_EQ(camPitch, 0.2f);

    S.mountainMaxH = 80.0f;
    float raised = terrainHeight(peak.x, peak.z);
    ASSERT_GT(raised, peak.y + 5.0f);
    updateCamera(nullptr, 0.0f);
    EXPECT_EQ(camPos.y, raised + 2.0f);

    addCrater({peak.x, peak.z, 60.0f, 20.0f, 10.0f});
    ASSERT_LT(terrainHeight(peak.x, peak.z), raised);
    updateCamera(nullptr, 0.0f);
    EXPECT_EQ(camPos.y, raised + 2.0f);
}

// The view reads back as the look-at matrix of the eye: rotation rows s, u
// and -f, then the eye's translation; it multiplies whatever is current.
TEST(CameraView, ModelviewIsTheLookAtOfTheEye)
{
    testGlContext();
    struct Row { Vec3 pos; float yaw, pitch; } rows[] = {
        {{0.0f, 14.0f, 0.0f}, 0.0f, -0.18f},
        {{120.5f, 33.0f, -918.25f}, 2.3f, 0.6f},
        {{-40.0f, 3.0f, 77.0f}, -7.9f, -1.45f},
    };
    for (const Row& r : rows) {
        camPos = r.pos;
        camYaw = r.yaw;
        camPitch = r.pitch;
        // Reference: the target one unit ahead, placed in single precision
        // as the eye is, then f, s = f x up and u = s x f in double.
        float cy = cosf(r.yaw), sy = sinf(r.yaw), cp = cosf(r.pitch), sp = sinf(r.pitch);
        Vec3 target = {r.pos.x + sy * cp, r.pos.y + sp, r.pos.z + -cy * cp};
        double f[3] = {(double)target.x - r.pos.x, (double)target.y - r.pos.y,
                       (double)target.z - r.pos.z};
        double fl = sqrt(f[0] * f[0] + f[1] * f[1] + f[2] * f[2]);
        for (double& c : f) c /= fl;
        double s[3] = {-f[2], 0.0, f[0]};
        double sl = sqrt(s[0] * s[0] + s[2] * s[2]);
        s[0] /= sl; s[2] /= sl;
        double u[3] = {s[1] * f[2] - s[2] * f[1], s[2] * f[0] - s[0] * f[2], s[0] * f[1] - s[1] * f[0]};
        double e[3] = {r.pos.x, r.pos.y, r.pos.z};
        auto dot = [&](const double* a) { return a[0] * e[0] + a[1] * e[1] + a[2] * e[2]; };
        double want[16] = {
            s[0], u[0], -f[0], 0, s[1], u[1], -f[1], 0, s[2], u[2], -f[2], 0,
            -dot(s), -dot(u), dot(f), 1,
        };

        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        applyCameraView();
        GLfloat m[16];
        glGetFloatv(GL_MODELVIEW_MATRIX, m);
        for (int i = 0; i < 16; i++) {
            double tol = i >= 12 ? 2e-3 : 1e-5;
            EXPECT_NEAR(m[i], want[i], tol) << "element " << i << " yaw " << r.yaw;
        }

        // Applied over a scale it composes rather than replaces.
        glLoadIdentity();
        glScalef(2.0f, 2.0f, 2.0f);
        applyCameraView();
        glGetFloatv(GL_MODELVIEW_MATRIX, m);
        EXPECT_NEAR(m[0], 2.0 * want[0], 1e-5);
        EXPECT_NEAR(m[14], 2.0 * want[14], 4e-3);
    }
    glLoadIdentity();
}
