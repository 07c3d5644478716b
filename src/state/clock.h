// state/clock.h -- the clock that everything time-dependent in a frame reads.
//
// Normally the world's clock is GLFW's clock: a frame's step is the real time
// since the previous frame. While frames are recorded for a video the world
// instead steps by exactly 1/60 s a frame, however long a frame really takes,
// and its clock follows the frames, so everything that depends on time (the
// motion, the explosions, the settings panel's ten awake seconds and its
// fade) shows what a live flight at 60 frames a second would show.
//
//   worldClock()          the world's time in seconds: the GLFW clock, or
//                         while the clock follows the frames, the time it
//                         was fixed at plus 1/60 s for every frame since
//   clockFixStep(t0)      from now on the world's clock stands at t0 and
//                         moves on by kFixedStep at every clockEndFrame()
//   clockStepFixed()      the world is stepped by kFixedStep a frame
//   clockEndFrame()       one frame has been stepped
//   clockRunFree()        back to real time, carrying on from where the
//                         world's clock stands, so no time step jumps
//
// The key callback stamps g_lastInput and the settings panel measures its
// fade with worldClock(), so both read the same clock.
#pragma once

const float kFixedStep = 1.0f / 60.0f;   // one frame of a 60 fps video

double worldClock();
void   clockFixStep(double t0);
bool   clockStepFixed();
void   clockEndFrame();
void   clockRunFree();
