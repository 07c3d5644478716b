// timedemo.h -- a scripted, timed flight for measuring frame times.
//
// `mirazhul --timedemo[=SECONDS]` (30 s by default) flies a fixed path: full
// throttle to top speed with a gentle turn, a bomb dropped every two seconds.
// In this mode the settings file is neither read nor written (the built-in
// defaults and the command line alone count), the world's clock steps by
// exactly kFixedStep a frame (state/clock.h), and g_rng keeps its built-in
// start value, so every run flies the same world. After the shutdown newline
// it prints two lines (milliseconds): the start-up, the first build of the
// ground and the field that main makes before the flight's clock starts and
// the work of the first frame; then the frame statistics: the whole frame
// ("wall"), the program's own work in it (camera, bombs, both mesh stages;
// src/frametime.h measures both) and the rebuilds of each mesh during the
// flight.
//
//   timedemoArg(arg, &seconds)  recognises "--timedemo" and
//       "--timedemo=SECONDS" (a positive number up to a day); false for
//       anything else, "--timedemo=abc" included
//   timedemoTakeArgs(&argc, argv, &seconds)  takes every argument that
//       timedemoArg recognises out of argv (the rest keep their order and
//       argv[argc] stays null); true when there was one, the last giving
//       the length
//   timedemoStart(seconds, t0)  turns the mode on (g_timedemo,
//       state/runstate.h) and fixes the world's step from t0 on; called
//       after the first build, whose time it keeps for the start-up line
//   timedemoFrameStart()   after frameTimeStart: books the last frame's wall
//       time and holds the script's keys for this frame
//   timedemoFrameEnd(window)  after frameTimeEnd: books the frame's work and
//       any rebuilds, and asks the window to close when the time is up
//   timedemoReport()       prints the start-up line and the statistics line
//
// Outside the mode the two frame ends do nothing.
#pragma once

struct GLFWwindow;

bool timedemoArg(const char* arg, float* seconds);
bool timedemoTakeArgs(int* argc, char** argv, float* seconds);
void timedemoStart(float seconds, double t0);
void timedemoFrameStart();
void timedemoFrameEnd(GLFWwindow* window);
void timedemoReport();
