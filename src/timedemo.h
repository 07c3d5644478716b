// timedemo.h -- a scripted, timed flight for measuring frame times.
//
// `mirazhul --timedemo[=SECONDS]` (30 s by default) flies a fixed path: full
// throttle to top speed with a gentle turn, a bomb dropped every two seconds.
// In this mode the settings file is neither read nor written (the built-in
// defaults and the command line alone count), every frame steps the world by
// exactly 1/60 s, and g_rng keeps its built-in start value, so every run flies
// the same world. After the shutdown newline it prints two lines
// (milliseconds): the start-up, the first build of the ground and the field
// that main makes before the flight's clock starts and the work of the first
// frame; then the frame statistics: the whole frame ("wall"), the program's
// own work in it (camera, bombs, both mesh stages) and the rebuilds of each
// mesh during the flight.
//
// The timedemo brackets the frame at its two ends only. The stages it counts
// time themselves (g_cameraSeconds, g_bombSeconds, g_terrainSeconds,
// g_cactusSeconds, beside the build counters g_terrainBuilds and
// g_cactusBuilds); a frame's share is the difference across it.
//
//   timedemoArg(arg, &seconds)  recognises "--timedemo" and
//       "--timedemo=SECONDS" (a positive number up to a day); false for
//       anything else, "--timedemo=abc" included
//   timedemoTakeArgs(&argc, argv, &seconds)  takes every argument that
//       timedemoArg recognises out of argv (the rest keep their order and
//       argv[argc] stays null); true when there was one, the last giving
//       the length
//   timedemoStart(seconds)      turns the mode on (g_timedemo, state/runstate.h);
//       called after the first build, whose time it keeps for the start-up line
//   timedemoFrameStart(step)    opens a frame: books the last frame's wall
//       and work times (for the frame-time graph always, for the statistics
//       in the mode) and steers; returns the frame's time step, kFixedStep
//       in the mode and the clock's step as given otherwise
//   timedemoFrameEnd(window)    closes the frame: adds up its work; in the
//       mode books it and any rebuilds, and asks the window to close when
//       the time is up
//   timedemoReport()            prints the start-up line and the statistics line
//
// Outside the mode, timedemoFrameStart passes the step through and the two
// only feed the frame-time graph.
#pragma once
#include "state/clock.h"     // Required for: kFixedStep, the one fixed frame step

struct GLFWwindow;


bool  timedemoArg(const char* arg, float* seconds);
bool  timedemoTakeArgs(int* argc, char** argv, float* seconds);
void  timedemoStart(float seconds);
float timedemoFrameStart(float step);
void  timedemoFrameEnd(GLFWwindow* window);
void  timedemoReport();
