// flight/flight.h -- the free flight camera: its flight model and its view.
//
// The camera's pose (camPos, camVel, camYaw, camPitch) is in state/camera.h,
// where every stage reads it; this module is what moves it. Each control
// can be pushed part of the way: an update reads a CameraInput whose amounts
// run from 0 (off) to 1 (the key's own rate). The keys give 0 or 1, polled
// from the window, or read from g_heldKeys (by GLFW key code, 1 for held)
// while g_keyOverride is set: keys held by the program itself (the
// autopilot). g_analogInput carries an analog device's amounts (the gamepad,
// flight/gamepad.h) for the next update, which takes the larger of key and
// device for each control; g_lookYaw and g_lookPitch a direct turn in
// radians, right and up (the mouse look, flight/mouse.h), added once before
// the pitch limit and cleared. With nothing but keys the flight is bit for
// bit what the keys alone give.
//
//   updateCamera(window, dt)  turns, throttles, glides, strafes and climbs
//       from the held keys (arrows, W/S, A/D, PageUp/PageDown), the eye
//       kClearance above the ground; g_cameraSeconds sums its time
//   flyFrame(window, dt)      the frame's flight: one updateCamera, or while
//       the autopilot flies (flight/autopilot.h) dt in equal sub-steps of at
//       most kAutopilotStep, each its planning then the update (at most
//       kAutopilotMaxSteps: a stall of over ten seconds is flown in longer
//       ones, so no frame is endless)
//   applyCameraView()         multiplies the modelview matrix by the look-at
//       rotation and the eye's translation
//   cameraForward(), cameraFlatForward(), cameraRight()  unit vectors of
//       the current yaw and pitch: the look, and in the ground plane the
//       heading (the throttle's push) and its right (the strafe's)
//   cameraKeysInput(window)   the keys' CameraInput of this frame
//   flyCamera(in, dt)         the update itself from an explicit input
#pragma once
#include "state/camera.h"    // Required for: camPos, camVel, camYaw, camPitch

struct GLFWwindow;

extern double g_cameraSeconds;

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

extern CameraInput g_analogInput;
extern float       g_lookYaw;
extern float       g_lookPitch;

Vec3 cameraForward();
Vec3 cameraFlatForward();
Vec3 cameraRight();
CameraInput cameraKeysInput(GLFWwindow* window);
void flyCamera(const CameraInput& in, float dt);
void updateCamera(GLFWwindow* window, float dt);
void flyFrame(GLFWwindow* window, float dt);
void applyCameraView();
