// state/runstate.h -- the state of the run that every floor may read.
//
// These globals belong to the run as a whole rather than to one subsystem:
// main (src/main.cpp) sets them at start-up and in every frame, the keys
// (app/keys.cpp, app/fullscreen.cpp) change the key time and the full
// screen, and the stages read them. This header reaches nothing above
// render/, so the subsystems include it freely.
//
//   dt                  this frame's time step, seconds, set by main at the
//                       top of every frame (clockFrameStep, state/clock.h)
//   fbWidth, fbHeight   this frame's framebuffer size in pixels, read by main
//                       just before drawing; 0 until the first frame
//   g_lastInput         world clock time (seconds, state/clock.h) of the last
//                       key press or repeat, or mouse or gamepad input: the
//                       start time at first
//   g_timedemo          the run is the scripted timedemo flight
//                       (src/timedemo.h): no device or autopilot flies
//   g_screensaver       the run is a screensaver (app/screensaver.h)
//   g_rng               the one random state, 32 bits; only the bomb drop
//                       advances it (bombs/bombs.h: rngDraw)
//   g_fullscreen        the window covers a monitor (the F key), 0 or 1
//   g_contentScale      the content scale of the monitor the window is on
//   g_drawing           the drawing in use, as the frame-time graph names it
//                       ("FIXED", "SHADER", "CORE")
//                       (1 on an ordinary screen, 2 at 192 dpi); 1 in a
//                       screensaver host's window
//   g_hideOverlay       --no-overlay: nothing of the overlay is drawn, on
//                       screen, in screenshots or in the recording
//   g_winX .. g_winH    the windowed place and size, screen coordinates, that
//                       the window takes back when it leaves full screen
//   stageClock()        a monotonic clock in seconds; only differences mean
//                       anything. The stages that time themselves read it
//   dieOutOfMemory(what)  a heap array that must grow cannot: saves the
//                       settings, writes "mirazhul: out of memory growing
//                       WHAT" on standard error and exits with status 1
#pragma once
#include <cstdint>          // Required for: uint32_t

extern float dt;
extern int   fbWidth, fbHeight;

extern double   g_lastInput;
extern uint32_t g_rng;
extern bool     g_timedemo;
extern bool     g_screensaver;
extern bool     g_hideOverlay;
extern float    g_contentScale;
extern const char* g_drawing;

extern unsigned char g_fullscreen;
extern int    g_winX, g_winY;
extern int    g_winW, g_winH;

double stageClock();
[[noreturn]] void dieOutOfMemory(const char* what);
