// timedemo.h -- a scripted, timed flight for measuring frame times.
//
// `mirazhul --timedemo[=SECONDS]` (30 s by default) flies a fixed path: full
// throttle to top speed with a gentle turn, a bomb dropped every two seconds.
// The settings file is neither read nor written (the defaults and the
// command line alone count), the world steps by kFixedStep a frame
// (state/clock.h) and g_rng keeps its built-in start, so every run flies the
// same world. After the shutdown newline it prints two lines, in
// milliseconds: the start-up (the first build of the ground and the field,
// before the flight's clock starts, and the first frame's work), then the
// statistics of the whole frame ("wall"), of the program's own work in it
// (camera, bombs, both mesh stages; src/frametime.h) and of each mesh's
// rebuilds. tests/e2e/e2e_timedemo.cpp pins both lines' form.
//
//   timedemoArg(arg, &seconds)  "--timedemo" or "--timedemo=SECONDS" (a
//       positive number up to a day); false for anything else
//   timedemoTakeArgs(&argc, argv, &seconds)  takes those out of argv (the
//       rest keep their order, argv[argc] stays null); true when there was
//       one, the last giving the length
//   timedemoStart(seconds, t0)  after the first build: sets g_timedemo
//       (state/runstate.h), fixes the step from t0 on, keeps the build time
//   timedemoFrameStart()   after frameTimeStart: books the last frame's wall
//       time and holds the script's keys (nothing outside the mode)
//   timedemoFrameEnd(window)  after frameTimeEnd: books the frame's work and
//       rebuilds, and closes the window when the time is up (likewise)
//   timedemoReport()       prints the start-up line and the statistics line
#pragma once

struct GLFWwindow;

bool timedemoArg(const char* arg, float* seconds);
bool timedemoTakeArgs(int* argc, char** argv, float* seconds);
void timedemoStart(float seconds, double t0);
void timedemoFrameStart();
void timedemoFrameEnd(GLFWwindow* window);
void timedemoReport();
