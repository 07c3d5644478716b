// state/settings.cpp -- the live settings, their built-in defaults and the
// table of settings.
#include "state/settings.h"

#include <cstdio>            // Required for: snprintf()

// Field order as in Settings: terrainHue, mountainFreq, mountainRough,
// mountainMinH, mountainMaxH, cactusFreq, cactusSizeVar, cactusMinSize,
// cactusMaxSize, cactusHue, maxArms.
const Settings kDefaultSettings = {0.075f, 1.0f, 0.5f, 6.0f, 26.0f,
                                   0.35f, 0.55f, 4.0f, 12.0f, 0.33f, 5};

Settings S = kDefaultSettings;
float    g_viewRadius = kDefaultViewRadius;

// The hues step in hundredths of a turn; the heights of the ranges by whole
// units up to 80; a cactus is 1 to 30 units tall.
const float kHueStep = 0.01f;
const float kHeightMax = 80.0f;
const float kSizeMin = 1.0f, kSizeMax = 30.0f;

// One line a setting, its columns those of SettingRow: the field, the
// config file's key and decimals, the option, the label of the panel and the
// help with the panel's decimals, the status line's name and decimals, how
// the keys step it and by how much, its range, the pair's other member,
// whether a file value is kept within the range, and where the usage text
// puts the option.
const SettingRow kSettingRows[SETTING_COUNT] = {
  // value             whole       key              dec  option                   label          dec  status        dec  kind           step      lowest          highest         pair                 kept   usage after          gap
    {&S.terrainHue,    nullptr,    "terrainHue",    5,   "--terrain-hue",         "TERRAIN HUE", 2,   "terrainHue", 3,   SETTING_HUE,   kHueStep, 0.0f,           1.0f,           kNoRow,              false, kNoRow,              0},
    {&S.mountainFreq,  nullptr,    "mountainFreq",  5,   "--mountain-freq",       "MTN FREQ",    2,   "mtnFreq",    2,   SETTING_RANGE, 0.05f,    0.2f,           4.0f,           kNoRow,              false, SET_TERRAIN_HUE,     5},
    {&S.mountainRough, nullptr,    "mountainRough", 5,   "--mountain-rough",      "MTN ROUGH",   2,   "mtnRough",   2,   SETTING_RANGE, 0.05f,    0.0f,           1.0f,           kNoRow,              false, kNoRow,              0},
    {&S.mountainMinH,  nullptr,    "mountainMinH",  5,   "--mountain-min-height", "MTN MIN H",   0,   "mtnH",       0,   SETTING_MIN,   1.0f,     0.0f,           kHeightMax,     SET_MOUNTAIN_MAX_H,  false, kNoRow,              0},
    {&S.mountainMaxH,  nullptr,    "mountainMaxH",  5,   "--mountain-max-height", "MTN MAX H",   0,   nullptr,      0,   SETTING_MAX,   1.0f,     0.0f,           kHeightMax,     SET_MOUNTAIN_MIN_H,  false, SET_MOUNTAIN_MIN_H,  2},
    {&S.cactusFreq,    nullptr,    "cactusFreq",    5,   "--cactus-freq",         "CACTUS FREQ", 2,   "cactusFreq", 2,   SETTING_RANGE, 0.02f,    0.0f,           1.0f,           kNoRow,              false, kNoRow,              0},
    {&S.cactusSizeVar, nullptr,    "cactusSizeVar", 5,   "--cactus-size-var",     "SIZE VAR",    2,   "sizeVar",    2,   SETTING_RANGE, 0.02f,    0.0f,           0.95f,          kNoRow,              false, kNoRow,              0},
    {&S.cactusMinSize, nullptr,    "cactusMinSize", 5,   "--cactus-min-size",     "MIN SIZE",    1,   "size",       1,   SETTING_MIN,   0.5f,     kSizeMin,       kSizeMax,       SET_CACTUS_MAX_SIZE, false, kNoRow,              0},
    {&S.cactusMaxSize, nullptr,    "cactusMaxSize", 5,   "--cactus-max-size",     "MAX SIZE",    1,   nullptr,      1,   SETTING_MAX,   0.5f,     kSizeMin,       kSizeMax,       SET_CACTUS_MIN_SIZE, false, SET_CACTUS_MIN_SIZE, 4},
    {&S.cactusHue,     nullptr,    "cactusHue",     5,   "--cactus-hue",          "CACTUS HUE",  2,   "cactusHue",  3,   SETTING_HUE,   kHueStep, 0.0f,           1.0f,           kNoRow,              false, SET_CACTUS_SIZE_VAR, 2},
    {nullptr,          &S.maxArms, "maxArms",       0,   "--max-arms",            "MAX ARMS",    0,   "maxArms",    0,   SETTING_WHOLE, 1.0f,     0.0f,           kArmsCeiling,   kNoRow,              false, kNoRow,              0},
    {&g_viewRadius,    nullptr,    "viewRadius",    3,   "--render-distance",     "RENDER DIST", 0,   "rDist",      0,   SETTING_RANGE, 16.0f,    kViewRadiusMin, kViewRadiusMax, kNoRow,              true,  kNoRow,              0},
};

int formatSetting(const SettingRow& row, int digits, char* out, int size)
{
    if (row.whole) return snprintf(out, (size_t)size, "%d", *row.whole);
    return snprintf(out, (size_t)size, "%.*f", digits, *row.value);
}
