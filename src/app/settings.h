// app/settings.h -- the world settings, the config file and the command line.
//
// S holds the eleven world-generation settings and g_viewRadius the render
// distance (world units). They pass once per run through: built-in defaults
// -> the config file (loadConfig) -> the command line (parseArgs, which then
// puts each minimum/maximum pair in order) -> the keys -> the file again at
// exit (saveConfig).
//
//   configPath()     $HOME/.mirazhul.cfg, or "mirazhul.cfg" in the working
//                    directory when HOME is unset or empty; never truncated
//   loadConfig()     applies the file's key/value pairs over S and
//                    g_viewRadius; a missing or unreadable file changes
//                    nothing. Values are taken as they stand, except that a
//                    non-finite value (and a maxArms beyond 32 bits) is
//                    skipped and viewRadius is kept within 40..960. A config
//                    that is not a regular file is not read.
//   saveConfig()     replaces the file with the twelve current values through
//                    a temporary file renamed over it (a symlink keeps its
//                    link); on failure the old file stays and one line on
//                    standard error says where and why. Returns success.
//   parseArgs(...)   applies the command-line options with their clamps
//   argval(arg, name, out)  "name=value" -> *out = value (as strtod)
//   usage(argv0)     prints the usage text on standard output
//   printSettings()  rewrites the console status line in place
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

// The defaults, for resetting S in tests and reference builds.
extern const Settings kDefaultSettings;
const float kDefaultViewRadius = 128.0f;

enum ArgsOutcome {
    ARGS_RUN,         // go on with the program
    ARGS_EXIT_OK,     // --help printed: exit status 0
    ARGS_EXIT_ERROR   // unknown argument reported: exit status 1
};

const char* configPath();
void        loadConfig();
bool        saveConfig();
ArgsOutcome parseArgs(int argc, char** argv, bool* fullscreen);
bool        argval(const char* arg, const char* name, float* out);
void        usage(const char* argv0);
void        printSettings();
