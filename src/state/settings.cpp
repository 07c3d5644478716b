// state/settings.cpp -- the live settings and their built-in defaults.
#include "state/settings.h"

// Field order as in Settings: terrainHue, mountainFreq, mountainRough,
// mountainMinH, mountainMaxH, cactusFreq, cactusSizeVar, cactusMinSize,
// cactusMaxSize, cactusHue, maxArms.
const Settings kDefaultSettings = {0.075f, 1.0f, 0.5f, 6.0f, 26.0f,
                                   0.35f, 0.55f, 4.0f, 12.0f, 0.33f, 5};

Settings S = kDefaultSettings;
float    g_viewRadius = kDefaultViewRadius;
