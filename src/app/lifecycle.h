// app/lifecycle.h -- the fixed pieces of the program's run.
//
// main() (src/main.cpp) owns the order of start-up, the frame and shutdown;
// the pieces it calls that are not a subsystem's stage live here. The state
// they set (the frame values, the window placement, g_rng) is in
// state/runstate.h.
//
//   printBanner()            the six banner lines
//   setupFixedGlState()      depth test, smooth lines, alpha blending, line
//                            width 1 and linear fog in the sky colour
//   seedRandom(t0)           mixes the start time's milliseconds into g_rng,
//                            or the flight's seed when it has one
//   clearToSky()             clears colour and depth to the sky colour,
//                            opaque, then turns alpha writes off for the
//                            rest of the frame: the picture stays opaque
//   applyProjection(w, h)    the projection matrix: a 60 degree vertical
//                            frustum out to 50 + g_viewRadius
//   applyView()              the modelview matrix: the camera's view alone
//   applyFogDistances()      fog from 18 to max(23, g_viewRadius - 8)
//   fbSizeCB(...)            the framebuffer-size callback: sets the viewport
#pragma once

struct GLFWwindow;

// The sky: clear colour and fog colour alike, so distant lines fade into it.
const float kSkyR = 0.03f, kSkyG = 0.02f, kSkyB = 0.06f;

void printBanner();
void setupFixedGlState();
void seedRandom(double t0);
void clearToSky();
void applyProjection(int width, int height);
void applyView();
void applyFogDistances();
void fbSizeCB(GLFWwindow* window, int width, int height);
