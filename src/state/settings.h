// state/settings.h -- the settings, their defaults and the table that
// describes each of them once.
//
// S holds the eleven world-generation settings and g_viewRadius the render
// distance (world units). They pass once per run through: built-in defaults
// -> the config file (app/config.h) -> the command line (app/cmdline.h) ->
// the keys (app/keys.h) -> the file again at exit. kSettingRows gives, for
// each of the twelve, everything those stages and the displays need: the
// file's key and digits, the option and its range, the label of the panel
// and the help, the status line's name and digits, the keys' step and how
// they bound it. The file, the command line, the keys, the panel, the help
// and the status line all read the table: a setting is added as its field
// (with its default), its id and its row, and its two keys in app/keys.cpp.
//
//   formatSetting(row, digits, out, size)  the row's value as text: a float
//       with that many decimals, the arm count as a whole number; cut to
//       size bytes like snprintf
#pragma once

struct Settings {
    float terrainHue;     // hue of the ground, in turns
    float mountainFreq;   // how much ground lies under ranges
    float mountainRough;  // smooth (0) to detailed (1) ridges
    float mountainMinH;   // range height where the ridge is 0
    float mountainMaxH;   // range height where the ridge is 1
    float cactusFreq;     // share of cells holding a cactus
    float cactusSizeVar;  // spread of cactus heights
    float cactusMinSize;  // smallest cactus
    float cactusMaxSize;  // largest cactus
    float cactusHue;      // hue of the cacti, in turns
    int   maxArms;        // most arms on one cactus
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

// The rows of kSettingRows, in the order the file, the panel, the help and
// the status line list them.
enum SettingId {
    SET_TERRAIN_HUE, SET_MOUNTAIN_FREQ, SET_MOUNTAIN_ROUGH, SET_MOUNTAIN_MIN_H,
    SET_MOUNTAIN_MAX_H, SET_CACTUS_FREQ, SET_CACTUS_SIZE_VAR, SET_CACTUS_MIN_SIZE,
    SET_CACTUS_MAX_SIZE, SET_CACTUS_HUE, SET_MAX_ARMS, SET_VIEW_RADIUS,
    SETTING_COUNT
};

// How the keys step a setting; the command line clamps every kind within
// lowest..highest.
enum SettingKind {
    SETTING_RANGE,   // kept within lowest..highest
    SETTING_HUE,     // wraps around 0..1
    SETTING_MIN,     // kept within lowest..its pair, the maximum
    SETTING_MAX,     // kept within its pair, the minimum..highest
    SETTING_WHOLE    // a whole number, refused (not clamped) at its ends
};

const int kNoRow = -1;

// One setting. Exactly one of value and whole is set.
struct SettingRow {
    float*      value;         // the float it is
    int*        whole;         // the whole number it is (maxArms)
    const char* fileKey;       // its key in the config file
    int         fileDigits;    // decimals it is written with
    const char* option;        // its command-line option, "--name"
    const char* label;         // its line on the panel and in the help
    int         panelDigits;
    const char* consoleName;   // its name on the status line; null: shown
                               // after the row before it (its pair's
                               // minimum), joined by "-"
    int         consoleDigits;
    SettingKind kind;
    float       step;          // one key press
    float       lowest, highest;
    int         pair;          // the pair's other member, or kNoRow
    bool        keptOnRead;    // a file value is kept within lowest..highest too
    int         usageAfter;    // the usage puts the option after this row's, on
                               // its line, or kNoRow: on a line of its own
    int         usageGap;      // blanks before it, after usageAfter's option
};

extern const SettingRow kSettingRows[SETTING_COUNT];

int formatSetting(const SettingRow& row, int digits, char* out, int size);
