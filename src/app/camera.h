// app/camera.h -- the free flight camera.
//
// camPos is the eye (world units), camVel the horizontal glide velocity
// (units/s; only throttle, speed cap and full stop change it), camYaw the
// heading (0 faces -z, growing turns right toward +x), camPitch the
// elevation (positive looks up, kept within +-1.45).
//
//   updateCamera(window, dt)  turns, throttles, glides, strafes and climbs
//       from the held keys (arrows, W/S, A/D, PageUp/PageDown) and keeps the
//       eye 2 units above the ground; g_cameraSeconds adds up the time it
//       took, all frames together
//   applyCameraView()         multiplies the current (modelview) matrix by
//       the look-at rotation and the translation of the eye
//   cameraForward() etc.      the direction vectors of the current yaw/pitch
//
// Held keys are normally polled from the window; while g_keyOverride is set
// they are read from g_heldKeys (indexed by GLFW key code, 1 for held)
// instead: keys held by the program itself rather than by the keyboard.
#pragma once
#include "render/vecmath.h"

struct GLFWwindow;

extern Vec3  camPos;
extern Vec3  camVel;
extern float camYaw;
extern float camPitch;

extern double g_cameraSeconds;   // seconds spent in updateCamera so far

extern bool          g_keyOverride;
extern unsigned char g_heldKeys[512];

Vec3 cameraForward();
Vec3 cameraFlatForward();
Vec3 cameraRight();
void updateCamera(GLFWwindow* window, float dt);
void applyCameraView();
