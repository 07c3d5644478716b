// app/settings.h -- the world settings, the config file and the command line.
//
// S holds the eleven world-generation settings and g_viewRadius the render
// distance (world units). They pass once per run through: built-in defaults
// -> the config file (loadConfig) -> the command line (parseArgs, which then
// puts each minimum/maximum pair in order) -> the keys -> the file again at
// exit (saveConfig).
//
//   configPath()     $HOME/.mirazhul.cfg, or "mirazhul.cfg" in the working
//                    directory when HOME is unset or empty; built in full
//                    however long HOME is. The pointer stays valid until the
//                    next call.
//   loadConfig()     applies the file's whitespace-separated key/value pairs
//                    over S and g_viewRadius. Keys are the field names and
//                    "viewRadius", case included; a word is at most 63
//                    characters (a longer one is cut there); unknown keys are
//                    skipped with their value; the last of a repeated key
//                    counts; maxArms is truncated toward zero. Reading stops
//                    at the first pair it cannot read, keeping what came
//                    before. Values are taken as they stand, except that a
//                    non-finite value (and a maxArms beyond 32 bits) is
//                    skipped like an unknown key and viewRadius is kept
//                    within 40..960. A missing or unreadable file, or one
//                    that is not a regular file, changes nothing, silently.
//   saveConfig()     writes the twelve lines ("terrainHue %.5f" ...
//                    "maxArms %d", "viewRadius %.3f") to a new temporary file
//                    beside the config (".mirazhul.cfg." and six letters or
//                    digits), with the old file's permission bits and, where
//                    the process may, its owner and group, and renames it
//                    over the config; a symlinked config keeps its link and
//                    its target is replaced. Temporary files that killed
//                    saves left there more than a minute ago are removed.
//                    Where no temporary file is allowed but the config itself
//                    is writable, it is rewritten in place: one write at
//                    offset 0, padded with blanks to the old length, so the
//                    file always holds the old text or the new one. A config
//                    that is not a regular file, has no write permission bit
//                    (even for root) or could not be read by loadConfig for
//                    its permissions is left alone. On any failure the old
//                    file stays and one line on standard error says where
//                    and why: "settings could not be saved to PATH: REASON",
//                    control characters in it written as \n, \t or \xHH.
//                    Returns success.
//   parseArgs(...)   applies argv[1..] left to right: "--fullscreen" sets
//                    *fullscreen; "--help"/"-h" prints the usage text and
//                    ends the scan (ARGS_EXIT_OK); "--version" prints
//                    "mirazhul VERSION" and "MIT licence" and ends it the
//                    same way; the eleven value options
//                    "--name=value" are clamped, lower bound first, and the
//                    last of a repeated option counts (--max-arms is clamped
//                    as a float, then truncated); "--shots=DIR" and
//                    "--record=DIR" are kept for the screenshots and the
//                    recording (capture/capture.h); "--autopilot" and
//                    "--autopilot-bombs" set their flags (app/autopilot.h);
//                    anything else writes "unknown arg: ARG" on standard
//                    error and the usage text on standard output
//                    (ARGS_EXIT_ERROR). Then each minimum/maximum pair, file
//                    values included, is put in order.
//   argval(arg, name, out)  "name=value" -> *out = value as strtod reads it
//                    (0 for no number, and for nan), narrowed to float; false
//                    and *out untouched when arg is not "name=..."
//   usage(argv0)     prints the usage text on standard output
//   printSettings()  rewrites the console status line in place ("\r..." with
//                    no newline) and flushes standard output
//   printAboveStatus(stream, line)  blanks the status line out, writes line
//                    and a newline on stream (stdout or stderr), then prints
//                    the status line again below it
#pragma once
#include <cstdio>           // Required for: FILE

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

enum ArgsOutcome {
    ARGS_RUN,         // go on with the program
    ARGS_EXIT_OK,     // --help or --version printed: exit status 0
    ARGS_EXIT_ERROR   // unknown argument reported: exit status 1
};

const char* configPath();
void        loadConfig();
bool        saveConfig();
ArgsOutcome parseArgs(int argc, char** argv, bool* fullscreen);
bool        argval(const char* arg, const char* name, float* out);
void        usage(const char* argv0);
void        printSettings();
void        printAboveStatus(FILE* stream, const char* line);
