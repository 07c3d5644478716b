// app/fullscreen_web.cpp -- F in a browser: the page's full screen, asked
// for from inside the key's event; the browser keeps the place it returns to.
#include "app/fullscreen.h"

#include "state/runstate.h"  // Required for: g_fullscreen
#include "system/browser.h"  // Required for: browserToggleFullscreen()

void toggleFullscreen(GLFWwindow*) { g_fullscreen = browserToggleFullscreen() ? 1 : 0; }

void watchWindowPlacement(GLFWwindow*) {}
