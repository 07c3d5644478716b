// overlay/status.cpp -- the one-line console status of the settings.
#include "overlay/status.h"

#include "state/runstate.h"   // Required for: g_screensaver
#include "state/settings.h"

#include <cstdio>            // Required for: printf(), fprintf(), fflush()

static int stLength = 0;   // characters of the last status line, its \r included

// Rewrites the status line in place: it starts with a carriage return and
// ends in three blanks (to cover a longer previous line) and no newline.
void printSettings()
{
    if (g_screensaver) return;   // a screensaver keeps the console quiet
    int n = printf("\rterrainHue=%.3f mtnFreq=%.2f mtnRough=%.2f mtnH=%.0f-%.0f cactusFreq=%.2f "
           "sizeVar=%.2f size=%.1f-%.1f cactusHue=%.3f maxArms=%d rDist=%.0f   ",
           S.terrainHue, S.mountainFreq, S.mountainRough, S.mountainMinH, S.mountainMaxH,
           S.cactusFreq, S.cactusSizeVar, S.cactusMinSize, S.cactusMaxSize, S.cactusHue,
           S.maxArms, g_viewRadius);
    if (n > 0) stLength = n;
    fflush(stdout);
}

// Blanks out the status line, puts the message on a line of its own there
// (on standard output or standard error) and prints the status line again,
// so the status line stays the last line of the console.
void printAboveStatus(FILE* stream, const char* line)
{
    printf("\r%*s\r", stLength > 1 ? stLength - 1 : 0, "");
    fflush(stdout);
    fprintf(stream, "%s\n", line);
    fflush(stream);
    printSettings();
}
