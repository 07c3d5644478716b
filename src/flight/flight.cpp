// flight/flight.cpp -- the free flight camera: held-key flight, the frame's flight and the view.
#include "flight/flight.h"

#include <cmath>             // Required for: sinf(), cosf(), sqrtf(), fmaxf(), ceilf()
#include <GLFW/glfw3.h>      // Required for: glfwGetKey(), key codes
#include "gl/door.h"         // Required for: GL calls through the door

#include "flight/autopilot.h"  // Required for: g_autopilot, autopilotFly(), its sub-step
#include "render/vecmath.h"  // Required for: clampLowFirst()
#include "state/runstate.h"  // Required for: stageClock(), g_timedemo
#include "terrain/height.h"  // Required for: terrainHeight(), the floor under the eye

bool          g_keyOverride = false;
unsigned char g_heldKeys[512];

double g_cameraSeconds = 0.0;

CameraInput g_analogInput = {};
float       g_lookYaw = 0.0f;
float       g_lookPitch = 0.0f;

// Whether a flight key is held this frame: the window's key state, or
// g_heldKeys while g_keyOverride is set.
static bool keyHeld(GLFWwindow* window, int key)
{
    if (g_keyOverride) return key >= 0 && key < 512 && g_heldKeys[key] != 0;
    return glfwGetKey(window, key) == GLFW_PRESS;
}

// Where the camera looks, unit length.
Vec3 cameraForward()
{
    float sy = sinf(camYaw), cy = cosf(camYaw);
    float sp = sinf(camPitch), cp = cosf(camPitch);
    return {sy * cp, sp, -cy * cp};
}

// The heading on the ground plane: the direction the throttle pushes.
Vec3 cameraFlatForward()
{
    Vec3 f = cameraForward();
    return norm3({f.x, 0.0f, f.z});
}

// The horizontal right of the heading: the direction of the strafe.
Vec3 cameraRight()
{
    return norm3(cross3(cameraForward(), {0.0f, 1.0f, 0.0f}));
}

// The held keys as a full push (1) or none (0) of each control.
CameraInput cameraKeysInput(GLFWwindow* window)
{
    auto held = [window](int key) { return keyHeld(window, key) ? 1.0f : 0.0f; };
    CameraInput in;
    in.turnLeft    = held(GLFW_KEY_LEFT);
    in.turnRight   = held(GLFW_KEY_RIGHT);
    in.lookUp      = held(GLFW_KEY_UP);
    in.lookDown    = held(GLFW_KEY_DOWN);
    in.forward     = held(GLFW_KEY_W);
    in.back        = held(GLFW_KEY_S);
    in.strafeRight = held(GLFW_KEY_D);
    in.strafeLeft  = held(GLFW_KEY_A);
    in.climb       = held(GLFW_KEY_PAGE_UP);
    in.descend     = held(GLFW_KEY_PAGE_DOWN);
    return in;
}

// One frame of flight, dt seconds long, each control pushed its amount of
// the way. A full push multiplies its rate by exactly 1, so keys fly bit for
// bit as they always have; a control at 0 is skipped altogether.
void flyCamera(const CameraInput& in, float dt)
{
    // Turn; opposite controls cancel. The mouse look's radians come first.
    if (g_lookYaw != 0.0f)   camYaw += g_lookYaw;
    if (g_lookPitch != 0.0f) camPitch += g_lookPitch;
    g_lookYaw = g_lookPitch = 0.0f;
    if (in.turnLeft > 0.0f)  camYaw   -= kTurnRate * dt * in.turnLeft;
    if (in.turnRight > 0.0f) camYaw   += kTurnRate * dt * in.turnRight;
    if (in.lookUp > 0.0f)    camPitch += kTurnRate * dt * in.lookUp;
    if (in.lookDown > 0.0f)  camPitch -= kTurnRate * dt * in.lookDown;

    camPitch = clampLowFirst(camPitch, -kPitchLimit, kPitchLimit);

    Vec3 flatForward = cameraFlatForward();
    Vec3 right = cameraRight();

    // Throttle: a horizontal thruster on the velocity, without drag.
    if (in.forward > 0.0f) camVel = add3(camVel, scale3(flatForward, kThrust * dt * in.forward));
    if (in.back > 0.0f)    camVel = add3(camVel, scale3(flatForward, -kThrust * dt * in.back));

    float speed = sqrtf(dot3(camVel, camVel));
    if (speed > kTopSpeed) camVel = scale3(camVel, kTopSpeed / speed);

    camPos = add3(camPos, scale3(camVel, dt));

    // Strafe and climb move the eye directly and stop with the control.
    if (in.strafeRight > 0.0f) camPos = add3(camPos, scale3(right, kStrafe * dt * in.strafeRight));
    if (in.strafeLeft > 0.0f)  camPos = add3(camPos, scale3(right, -kStrafe * dt * in.strafeLeft));
    if (in.climb > 0.0f)       camPos.y += kClimb * dt * in.climb;
    if (in.descend > 0.0f)     camPos.y -= kClimb * dt * in.descend;

    // The ground lifts the eye but leaves the glide alone.
    float floorY = terrainHeight(camPos.x, camPos.z) + kClearance;
    if (floorY > camPos.y) camPos.y = floorY;
}

// One frame of flight from the held keys and the analog device, whichever
// pushes each control further.
void updateCamera(GLFWwindow* window, float dt)
{
    double start = stageClock();
    CameraInput in = cameraKeysInput(window);
    const CameraInput& a = g_analogInput;
    in.turnLeft    = fmaxf(in.turnLeft, a.turnLeft);
    in.turnRight   = fmaxf(in.turnRight, a.turnRight);
    in.lookUp      = fmaxf(in.lookUp, a.lookUp);
    in.lookDown    = fmaxf(in.lookDown, a.lookDown);
    in.forward     = fmaxf(in.forward, a.forward);
    in.back        = fmaxf(in.back, a.back);
    in.strafeLeft  = fmaxf(in.strafeLeft, a.strafeLeft);
    in.strafeRight = fmaxf(in.strafeRight, a.strafeRight);
    in.climb       = fmaxf(in.climb, a.climb);
    in.descend     = fmaxf(in.descend, a.descend);
    flyCamera(in, dt);
    g_cameraSeconds += stageClock() - start;
}

// Multiplies the current matrix by the look-at rotation of the eye and its
// translation, as gluLookAt would from camPos toward camPos + forward.
void applyCameraView()
{
    Vec3 target = add3(camPos, cameraForward());
    Vec3 f = norm3(sub3(target, camPos));
    Vec3 s = norm3(cross3(f, {0.0f, 1.0f, 0.0f}));
    Vec3 u = cross3(s, f);
    const float m[16] = {
        s.x, u.x, -f.x, 0.0f,
        s.y, u.y, -f.y, 0.0f,
        s.z, u.z, -f.z, 0.0f,
        0.0f, 0.0f, 0.0f, 1.0f,
    };
    gdMultMatrixf(m);
    gdTranslatef(-camPos.x, -camPos.y, -camPos.z);
}

// How many equal sub-steps of at most kAutopilotStep a frame of dt needs. A
// step a hair over one sub-step (1/60 s measured in floats) stays one.
static int subStepsFor(float dt)
{
    float steps = dt / kAutopilotStep;
    if (!(steps < (float)kAutopilotMaxSteps)) return kAutopilotMaxSteps;   // NaN too
    int n = (int)ceilf(steps - 1e-3f);
    return n < 1 ? 1 : n;
}

void flyFrame(GLFWwindow* window, float dt)
{
    if (!g_autopilot || g_timedemo) {
        updateCamera(window, dt);
        return;
    }
    int n = subStepsFor(dt);
    float step = dt / (float)n;
    for (int i = 0; i < n; i++) {
        autopilotFly(step);
        updateCamera(window, step);
    }
}
