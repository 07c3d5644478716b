// flight/gamepad.h -- flying with a controller.
//
// Any controller in GLFW's built-in gamepad database flies the camera:
//   left stick    up/down throttles forward/back (W/S), left/right strafes (A/D)
//   right stick   left/right turns, up/down looks up/down (the arrows)
//   right trigger climbs, left trigger descends (Page Up/Down)
//   A             drops a bomb, once per press (Space)
//   B             the full stop (X)
//   Start         toggles the autopilot (Tab)
// Every axis has a dead zone of kPadDeadZone; beyond it the deflection is
// rescaled so that the control's amount grows from 0 at the dead zone's edge
// to 1 (the key's rate) at full deflection. The triggers rest at -1 and are
// read over their travel -1 .. 1 as 0 .. 1 before the dead zone applies.
// Like a key, the controller's input stamps g_lastInput and takes the
// controls back from the autopilot.
//
//   gamepadMap(state, previous)  the one pure mapping: the controls of
//       `state` and the button presses since `previous`, the poll before
//   pollGamepad()   once a frame, before the camera's update: reads the first
//       connected gamepad (one plugged in or out is picked up or let go at
//       the next frame), sets g_analogInput and acts on the buttons. Does
//       nothing while the timedemo flies.
#pragma once
#include <GLFW/glfw3.h>      // Required for: GLFWgamepadstate

#include "flight/flight.h"   // Required for: CameraInput

const float kPadDeadZone = 0.15f;   // of full deflection, on every axis

struct PadCommands {
    CameraInput flight;       // the sticks and triggers
    bool bomb;                // A pressed since the last poll
    bool fullStop;            // B pressed since the last poll
    bool autopilotToggle;     // Start pressed since the last poll
    bool flies;               // a stick or trigger beyond its dead zone
    bool active;              // that, or a button pressed
};

PadCommands gamepadMap(const GLFWgamepadstate& state, const GLFWgamepadstate& previous);
void        pollGamepad();
