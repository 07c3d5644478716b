// app/camera.h -- the free flight camera.
//
// camPos is the eye (world units), camVel the horizontal glide velocity
// (units/s; only throttle, speed cap and full stop change it), camYaw the
// heading (0 faces -z, growing turns right toward +x), camPitch the
// elevation (positive looks up, kept within +-1.45).
//
//   updateCamera(window, dt)  turns, throttles, glides, strafes and climbs
//       from the held keys (arrows, W/S, A/D, PageUp/PageDown) and keeps the
//       eye 2 units above the ground
//   applyCameraView()         multiplies the current (modelview) matrix by
//       the look-at rotation and the translation of the eye
//   cameraForward() etc.      the direction vectors of the current yaw/pitch
//
// Held keys are normally polled from the window; while g_keyOverride is set
// they are read from g_heldKeys (indexed by GLFW key code) instead, which is
// how scripted flights and tests steer.
#pragma once
#include "render/vecmath.h"

struct GLFWwindow;

extern Vec3  camPos;
extern Vec3  camVel;
extern float camYaw;
extern float camPitch;

// The flight model, per second or in world units.
const float kTurnRate   = 1.4f;    // radians per second, yaw and pitch alike
const float kPitchLimit = 1.45f;   // short of straight up/down, so flat directions never vanish
const float kThrust     = 22.0f;   // throttle acceleration, units/s^2
const float kTopSpeed   = 90.0f;   // glide speed cap, units/s
const float kStrafe     = 28.0f;   // sideways speed, units/s, no inertia
const float kClimb      = 22.0f;   // Page Up/Down speed, units/s, no inertia
const float kClearance  = 2.0f;    // the eye never comes closer to the ground

extern bool          g_keyOverride;
extern unsigned char g_heldKeys[512];

Vec3 cameraForward();
Vec3 cameraFlatForward();
Vec3 cameraRight();
void updateCamera(GLFWwindow* window, float dt);
void applyCameraView();
