// app/screensaver.h -- the run as a screensaver.
//
// `mirazhul --screensaver` is the flythrough left running: full screen on
// the primary monitor (or in a window given by the host, app/hostwindow.h),
// the autopilot flying, neither the settings panel nor the console's banner
// and status line shown, the pointer hidden, and a new flight every run
// unless --seed chooses one (flight/start.h). It reads the settings file
// but never writes it (g_screensaver, state/runstate.h): a screensaver
// changes no settings. Bombs fall only with --autopilot-bombs.
//
//   screensaverArg(arg)   recognises "--screensaver": sets g_screensaver and
//                         the autopilot flying; false for anything else
//   installScreensaverInput(window)  hides the pointer over the window and
//                         makes the first key press, mouse button, wheel turn
//                         or pointer movement of more than kWakeDistance
//                         pixels from where it rests ask the window to
//                         close, so the run ends with status 0. Where it
//                         rests is asked afresh whenever the window moves or
//                         changes size (the window manager making it full
//                         screen moves it under a resting pointer), and in
//                         the first kPointerSettle seconds a report only
//                         tells where it rests. It takes the window's
//                         position and size callbacks, which keep the
//                         windowed placement for the F key (app/keys.h): a
//                         screensaver never leaves full screen
#pragma once

struct GLFWwindow;

const double kWakeDistance = 10.0;   // pixels: a pointer nudged less stays asleep
const double kPointerSettle = 1.0;   // seconds after start in which the pointer only comes to rest

bool screensaverArg(const char* arg);
void installScreensaverInput(GLFWwindow* window);
