// app/status.cpp -- the one-line console status of the settings.
#include "app/settings.h"

#include <cstdio>            // Required for: printf(), fflush()

// Rewrites the status line in place: it starts with a carriage return and
// ends in three blanks (to cover a longer previous line) and no newline.
void printSettings()
{
    printf("\rterrainHue=%.3f mtnFreq=%.2f mtnRough=%.2f mtnH=%.0f-%.0f cactusFreq=%.2f "
           "sizeVar=%.2f size=%.1f-%.1f cactusHue=%.3f maxArms=%d rDist=%.0f   ",
           S.terrainHue, S.mountainFreq, S.mountainRough, S.mountainMinH, S.mountainMaxH,
           S.cactusFreq, S.cactusSizeVar, S.cactusMinSize, S.cactusMaxSize, S.cactusHue,
           S.maxArms, g_viewRadius);
    fflush(stdout);
}
