// state/settings.h -- the world settings, their defaults and their bounds.
//
// S holds the eleven world-generation settings and g_viewRadius the render
// distance (world units). They pass once per run through: built-in defaults
// -> the config file (loadConfig, app/config.h) -> the command line
// (parseArgs, app/cmdline.h, which then puts each minimum/maximum pair in
// order) -> the keys -> the file again at exit (saveConfig). Every floor
// reads them; only the driving code above changes them.
#pragma once

struct Settings {
    float terrainHue;     // 0..1, hue of the ground
    float mountainFreq;   // 0.2..4, how much ground lies under ranges
    float mountainRough;  // 0..1, smooth to detailed ridges
    float mountainMinH;   // 0..80, range height where the ridge is 0
    float mountainMaxH;   // 0..80, range height where the ridge is 1
    float cactusFreq;     // 0..1, share of cells holding a cactus
    float cactusSizeVar;  // 0..0.95, spread of cactus heights
    float cactusMinSize;  // 1..30
    float cactusMaxSize;  // 1..30
    float cactusHue;      // 0..1
    int   maxArms;        // 0..12, most arms on one cactus
};

extern Settings S;
extern float    g_viewRadius;

// The built-in defaults: the settings before the file and the command line.
extern const Settings kDefaultSettings;
const float kDefaultViewRadius = 128.0f;

// The render distance the keys step within and a file value is kept within:
// far enough to see a range, near enough that the world around the camera
// can still be built.
const float kViewRadiusMin = 40.0f, kViewRadiusMax = 960.0f;
// The most arms a cactus is drawn with, whatever maxArms says, and the most
// the keys and the command line give it.
const int kArmsCeiling = 12;
