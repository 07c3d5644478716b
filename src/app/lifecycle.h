// app/lifecycle.h -- the state and the fixed pieces of the program's run.
//
// main() (src/main.cpp) owns the order of start-up, the frame and shutdown;
// the pieces it calls that are not a subsystem's stage live here.
//
//   printBanner()            the six banner lines
//   setupFixedGlState()      depth test, smooth lines, alpha blending, line
//                            width 1 and linear fog in the sky colour
//   seedRandom(t0)           mixes the start time's milliseconds into g_rng
//   clearToSky()             clears colour and depth to the sky colour
//   applyProjection(w, h)    60 degree vertical frustum out to 50 + V
//   applyFogDistances()      fog from 18 to max(23, V - 8)
//   fbSizeCB(...)            the framebuffer-size callback: sets the viewport
//   dieOutOfMemory(what)     saves the settings, writes one line on standard
//                            error and exits with status 1
#pragma once
#include <cstdint>          // Required for: uint32_t

struct GLFWwindow;

extern unsigned char g_fullscreen;   // the window covers a monitor
extern int    g_winX, g_winY;        // windowed position to return to
extern int    g_winW, g_winH;        // windowed size to return to
extern double g_lastInput;           // worldClock() at the last key press/repeat
extern uint32_t g_rng;               // the one random state (bomb drops)

extern float dt;                     // this frame's time step, seconds
extern int   fbWidth, fbHeight;      // this frame's framebuffer, pixels

// The sky: clear colour and fog colour alike, so distant lines fade into it.
const float kSkyR = 0.03f, kSkyG = 0.02f, kSkyB = 0.06f;

void printBanner();
void setupFixedGlState();
void seedRandom(double t0);
void clearToSky();
void applyProjection(int width, int height);
void applyFogDistances();
void fbSizeCB(GLFWwindow* window, int width, int height);
[[noreturn]] void dieOutOfMemory(const char* what);
