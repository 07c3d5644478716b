// app/timedemo.h -- a scripted, timed flight for measuring frame times.
//
// `mirazhul --timedemo[=SECONDS]` (30 s by default) flies a fixed path: full
// throttle to top speed with a gentle turn, a bomb dropped every two seconds.
// In this mode the settings file is neither read nor written (the built-in
// defaults and the command line alone count), every frame steps the world by
// exactly 1/60 s, and g_rng keeps its built-in start value, so every run flies
// the same world. After the shutdown newline it prints one line of frame
// statistics (milliseconds): the whole frame ("wall"), the program's own work
// in it (camera, bombs, both mesh stages) and the rebuilds of each mesh.
//
//   timedemoArg(arg, &seconds)  recognises "--timedemo" and
//       "--timedemo=SECONDS" (a positive number); false for anything else
//   timedemoRequested(argc, argv, &seconds)  the command line asks for a
//       timedemo (the last such argument gives its length)
//   timedemoStart(seconds)      turns the mode on (g_timedemo)
//   timedemoMark(stage)         stamps the clock at a stage boundary
//   timedemoEndFrame(window)    books the frame; asks the window to close
//                               when the time is up
//   timedemoReport()            prints the statistics line
#pragma once

struct GLFWwindow;

enum TimedemoStage {
    TD_FRAME,     // the frame begins: the script steers, the camera moves
    TD_SETUP,     // camera and bombs done: projection and view
    TD_TERRAIN,   // the terrain mesh stage begins
    TD_CACTI,     // the cactus field stage begins
    TD_DRAW,      // both meshes are up to date: drawing
    TD_STAGES
};

extern bool  g_timedemo;            // the scripted flight is running
const float  kTimedemoStep = 1.0f / 60.0f;

bool timedemoArg(const char* arg, float* seconds);
bool timedemoRequested(int argc, char** argv, float* seconds);
void timedemoStart(float seconds);
void timedemoMark(TimedemoStage stage);
void timedemoEndFrame(GLFWwindow* window);
void timedemoReport();
