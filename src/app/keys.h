// app/keys.h -- the keyboard commands.
//
// keyCB is the window's key callback. Every press or repeat of any key
// stamps g_lastInput (keeping the settings panel awake); a release does
// nothing at all. Commands: Escape quits, Space drops a bomb, X stops the
// camera, F toggles full screen, G the altitude gauge; the setting keys step
// their setting (1/2 terrainHue, 3/4 mountainFreq, ,/. mountainRough, T/Y
// mountainMinH, U/I mountainMaxH, 5/6 cactusFreq, 7/8 cactusSizeVar, J/K
// cactusMinSize, N/M cactusMaxSize, 9/0 cactusHue, -/= maxArms, [/]
// g_viewRadius) and rewrite the status line. Space, X, F and G act on a
// press only; the rest repeat while held.
#pragma once

struct GLFWwindow;

extern unsigned char g_showAlt;   // the altitude gauge is shown

void keyCB(GLFWwindow* window, int key, int scancode, int action, int mods);
