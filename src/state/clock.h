// state/clock.h -- the clock that everything time-dependent in a frame reads,
// and the frame's time step.
//
// Normally the world's clock is GLFW's clock: a frame's step is the real time
// since the previous frame began, neither clamped nor smoothed. While frames
// are recorded for a video, and in the timedemo, the world instead steps by
// exactly kFixedStep a frame, however long a frame really takes, and its
// clock follows the frames, so everything that depends on time (the motion,
// the explosions, the settings panel's ten awake seconds and its fade) shows
// what a live flight at 60 frames a second would show. The key callback
// stamps g_lastInput and the settings panel measures its fade with
// worldClock(), so both read the same clock.
//
//   worldClock()          the world's time in seconds: the GLFW clock, or
//                         while the step is fixed, the time it was fixed at
//                         plus kFixedStep for every frame since
//   clockStart(t0)        the first frame's step runs from world time t0
//   clockFrameStep()      begins a frame: its step in seconds, kFixedStep
//                         while the step is fixed, else the world's time
//                         since the previous frame began
//   clockFixStep(t0)      from now on the world's clock stands at t0 and
//                         moves on by kFixedStep at every clockEndFrame()
//   clockStepFixed()      the world is stepped by kFixedStep a frame
//   clockEndFrame()       one frame has been stepped
//   clockRunFree()        back to real time, carrying on from where the
//                         world's clock stands, so no time step jumps; the
//                         timedemo's step stays fixed to its end
#pragma once

const float kFixedStep = 1.0f / 60.0f;   // one frame of a 60 fps video

double worldClock();
void   clockStart(double t0);
float  clockFrameStep();
void   clockFixStep(double t0);
bool   clockStepFixed();
void   clockEndFrame();
void   clockRunFree();
