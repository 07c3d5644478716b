// flight/flight.h -- the free flight camera: its flight model and its view.
//
// The camera's pose (camPos, camVel, camYaw, camPitch) is in state/camera.h,
// where every stage reads it; this module is what moves it.
//
//   updateCamera(window, dt)  turns, throttles, glides, strafes and climbs
//       from the held keys (arrows, W/S, A/D, PageUp/PageDown) and keeps the
//       eye 2 units above the ground; g_cameraSeconds adds up the time it
//       took, all frames together
//   flyFrame(window, dt)      the frame's flight: under a person's keys, and
//       in the timedemo, one updateCamera; while the autopilot flies
//       (flight/autopilot.h), dt in equal sub-steps of at most
//       kAutopilotStep, each the autopilot's planning then the camera's
//       update, so its flight follows the world's time whatever the frame
//       rate (at most kAutopilotMaxSteps of them: a stall of over ten
//       seconds is flown in that many longer ones, so no frame is endless)
//   applyCameraView()         multiplies the current (modelview) matrix by
//       the look-at rotation and the translation of the eye
//   cameraForward() etc.      the direction vectors of the current yaw/pitch
//
// Held keys are normally polled from the window; while g_keyOverride is set
// they are read from g_heldKeys (indexed by GLFW key code, 1 for held)
// instead: keys held by the program itself rather than by the keyboard.
//
// Beside the keys, each control can be pushed part of the way: the update
// reads a CameraInput whose amounts run from 0 (off) to 1 (full: the key's
// own rate), the keys filling in 0 or 1. g_analogInput carries the amounts
// of an analog device (the gamepad, flight/gamepad.h) for the next update,
// which takes the larger of key and device for each control. g_lookYaw and
// g_lookPitch carry a direct turn in radians (the mouse look, flight/mouse.h),
// added once by the next update, before the pitch limit, then cleared. With
// nothing but keys the flight is bit for bit what the keys alone give.
//
//   cameraKeysInput(window)  the keys' CameraInput of this frame
//   flyCamera(in, dt)        the update itself from an explicit input
#pragma once
#include "state/camera.h"    // Required for: camPos, camVel, camYaw, camPitch

struct GLFWwindow;

extern double g_cameraSeconds;   // seconds spent in updateCamera so far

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

// How far each flight control is pushed, 0 .. 1 of its rate.
struct CameraInput {
    float turnLeft, turnRight;      // yaw, share of kTurnRate
    float lookUp, lookDown;         // pitch, share of kTurnRate
    float forward, back;            // throttle, share of kThrust
    float strafeLeft, strafeRight;  // share of kStrafe
    float climb, descend;           // share of kClimb
};

extern CameraInput g_analogInput;   // the analog device's amounts for the next update
extern float       g_lookYaw;       // radians to turn right in the next update
extern float       g_lookPitch;     // radians to look up in the next update

Vec3 cameraForward();
Vec3 cameraFlatForward();
Vec3 cameraRight();
CameraInput cameraKeysInput(GLFWwindow* window);
void flyCamera(const CameraInput& in, float dt);
void updateCamera(GLFWwindow* window, float dt);
void flyFrame(GLFWwindow* window, float dt);
void applyCameraView();
