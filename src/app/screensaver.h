// app/screensaver.h -- the run as a screensaver.
//
// `mirazhul --screensaver` is the flythrough left running: full screen on
// the primary monitor (or in a window given by the host, system/hostwindow.h),
// the autopilot flying, neither the settings panel nor the console's banner
// and status line shown, the pointer hidden, and a new flight every run
// unless --seed chooses one (flight/start.h). It reads the settings file
// but never writes it (g_screensaver, state/runstate.h): a screensaver
// changes no settings. Bombs fall only with --autopilot-bombs.
//
//   screensaverArg(arg)  "--screensaver": sets g_screensaver and the
//       autopilot flying; false for anything else
//   installScreensaverInput(window)  hides the pointer; the first key,
//       button, wheel turn or pointer move beyond kWakeDistance pixels from
//       its rest closes the window (status 0). The rest is taken afresh when
//       the window moves or resizes (going full screen moves it under a
//       resting pointer) and throughout the first kPointerSettle seconds.
//       Takes the window's position and size callbacks (the F key's windowed
//       placement, app/fullscreen.h): a screensaver never leaves full screen
#pragma once

struct GLFWwindow;

const double kWakeDistance = 10.0;   // pixels: a pointer nudged less stays asleep
const double kPointerSettle = 1.0;   // seconds after start in which the pointer only comes to rest

bool screensaverArg(const char* arg);
void installScreensaverInput(GLFWwindow* window);
