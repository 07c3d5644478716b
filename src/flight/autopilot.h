// flight/autopilot.h -- the camera flies itself.
//
// The autopilot holds the camera's flight keys for it, through the held-key
// override of flight/flight.h (g_keyOverride, g_heldKeys), so the camera obeys
// the very same flight model as under a person's hands; it never writes the
// position or the velocity. Each frame, before the camera's update, it:
//   - steers toward a course that wanders smoothly with the world's elapsed
//     time (a value noise of it, within +-0.45 rad of the direction it set
//     out in, so the flight covers ground rather than circling);
//   - holds the glide along its heading at kAutopilotCruise (60 % of top
//     speed) with the throttle and, since a turn alone does not turn the
//     glide, cancels the glide's sideways part with the strafe keys, so its
//     motion follows its heading;
//   - scans the ground ahead along its motion, at least as far as it needs
//     to out-climb the highest ground it sees (speed x rise / climb rate),
//     climbs or sinks toward 25 units above that ground (staying within 15
//     to 35) and slows below cruise where it could not climb in time;
//   - keeps its pitch at the starting -0.18 (slightly down);
//   - drops a bomb every 20 s of its flight when g_autopilotBombs is set,
//     so far along its way that it bursts ahead of the camera, at 0.8 of the
//     fog's end, where the cloud is seen; from the drop until the cloud has
//     grown (3 s after the burst) it flies no faster than keeps the cloud in
//     front (24 units/s at the default render distance), and while the bomb
//     falls it clears the ground as its crater will leave it too.
//
//   g_autopilot          it is flying (set by --autopilot, toggled by Tab)
//   g_autopilotBombs     it drops bombs (set by --autopilot-bombs)
//   autopilotArg(arg)    recognises "--autopilot" and "--autopilot-bombs"
//                        and sets the flag; false for anything else
//   autopilotFly(dt)     one step of flying, dt seconds long; does nothing
//                        while it is off or the timedemo flies (flyFrame,
//                        flight/flight.h, flies a frame in such steps)
//   autopilotSetWanderPhase(seconds)  the wander goes on as if it had been
//                        flying that long (flight/start.h chooses it)
//   autopilotToggle()    Tab (and a gamepad's Start): on, or back to the user
//                        (not in the timedemo). Taking over, it sets out along
//                        the glide, or along the heading from rest
//   autopilotHandBack()  off: the keys are the user's again from the next
//                        camera update
//   autopilotFlightKey(key)  hands back when key is a flight key of the user
//                        (W A S D, the arrows, Page Up/Down) or X
#pragma once

extern bool g_autopilot;
extern bool g_autopilotBombs;

const float kAutopilotCruise = 54.0f;   // units/s: 60 % of the top speed of 90
const float kAutopilotStep = 1.0f / 60.0f;   // longest sub-step flyFrame gives it
const int   kAutopilotMaxSteps = 600;        // sub-steps in one frame at most: 10 s

struct GLFWwindow;

bool autopilotArg(const char* arg);
void autopilotFly(float dt);
void autopilotSetWanderPhase(double seconds);
void autopilotToggle();
void autopilotHandBack();
void autopilotFlightKey(int key);
