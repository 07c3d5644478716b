// fuzz/fuzz_cmdline.cpp -- the command-line parser under arbitrary arguments.
//
// The input is cut into arguments at every newline and NUL byte; the first
// piece is the invocation name (usage prints it). The first byte, when
// present, also chooses the settings the parse starts from: the defaults,
// or values a hand-edited config file could leave (out of range, each
// minimum above its maximum). The timedemo's arguments are taken out first,
// as main does, and must leave a positive length. After a parse that lets
// the program run: every value is finite, the minimum/maximum pairs are in
// order and, from the defaults, every value lies within its option's range;
// the render distance lies within its range and changes only by
// --render-distance; and the window is full screen exactly when --fullscreen
// asks for it or --screensaver runs without a host's window. The usage text
// and "unknown arg" lines go nowhere.
#include <cmath>             // Required for: std::isfinite()
#include <cstdint>           // Required for: uint8_t
#include <cstdio>            // Required for: FILE, fopen(), fprintf(), stdout, stderr
#include <cstdlib>           // Required for: abort()
#include <cstring>           // Required for: strcmp(), strncmp()
#include <string>            // Required for: the arguments
#include <vector>            // Required for: argv

#include "app/cmdline.h"
#include "app/window.h"
#include "state/runstate.h"
#include "state/settings.h"
#include "timedemo.h"

// One option's field and the range the parse keeps it in.
struct FloatRange {
    const char* name;
    float Settings::*field;
    float lowest, highest;
};

static const FloatRange kRanges[] = {
    {"terrainHue",    &Settings::terrainHue,    0.0f, 1.0f},
    {"mountainFreq",  &Settings::mountainFreq,  0.2f, 4.0f},
    {"mountainRough", &Settings::mountainRough, 0.0f, 1.0f},
    {"mountainMinH",  &Settings::mountainMinH,  0.0f, 80.0f},
    {"mountainMaxH",  &Settings::mountainMaxH,  0.0f, 80.0f},
    {"cactusFreq",    &Settings::cactusFreq,    0.0f, 1.0f},
    {"cactusSizeVar", &Settings::cactusSizeVar, 0.0f, 0.95f},
    {"cactusMinSize", &Settings::cactusMinSize, 1.0f, 30.0f},
    {"cactusMaxSize", &Settings::cactusMaxSize, 1.0f, 30.0f},
    {"cactusHue",     &Settings::cactusHue,     0.0f, 1.0f},
};

// What a hand-edited file may leave before the command line: every value
// outside its range and both pairs the wrong way round.
static const Settings kFileOutOfOrder = {-3.0f, 9.0f, 2.0f, 200.0f, -10.0f,
                                         5.0f, 1.5f, 50.0f, -4.0f, 7.0f, 20};

#include "silence.h"

static FILE* fzReport = nullptr;   // the real standard error, for violations

// Stops the run with a message; the fuzzer keeps the input that did it.
[[noreturn]] static void violated(const char* what, const char* field, double value)
{
    fprintf(fzReport, "command-line invariant violated: %s (%s = %g)\n", what, field, value);
    abort();
}

// The settings after a parse that lets the program run.
static void checkSettings(bool fromDefaults)
{
    for (const FloatRange& r : kRanges) {
        float v = S.*r.field;
        if (!std::isfinite(v)) violated("value not finite", r.name, v);
        if (fromDefaults && !(v >= r.lowest && v <= r.highest)) violated("value out of range", r.name, v);
    }
    if (fromDefaults && (S.maxArms < 0 || S.maxArms > kArmsCeiling))
        violated("value out of range", "maxArms", S.maxArms);
    if (S.mountainMinH > S.mountainMaxH) violated("pair out of order", "mountainMinH", S.mountainMinH);
    if (S.cactusMinSize > S.cactusMaxSize) violated("pair out of order", "cactusMinSize", S.cactusMinSize);
}

// One input: the command line, its arguments cut at newlines and NULs.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (!fzReport) fzReport = silenceOutput();
    std::vector<std::string> args(1);
    for (size_t i = 0; i < size; i++) {
        if (data[i] == '\n' || data[i] == '\0') args.emplace_back();
        else args.back() += (char)data[i];
    }
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(&a[0]);
    argv.push_back(nullptr);

    bool fromDefaults = size == 0 || (data[0] & 1) == 0;
    S = fromDefaults ? kDefaultSettings : kFileOutOfOrder;
    g_viewRadius = kDefaultViewRadius;
    g_screensaver = false;   // a run's flags start clear, as in a new process
    g_hostWindow = false;
    // As main reads it: the timedemo's arguments out first, then the rest.
    int argc = (int)args.size();
    float seconds = 0.0f;
    if (timedemoTakeArgs(&argc, argv.data(), &seconds) && !(seconds > 0.0f))
        violated("timedemo without a positive length", "seconds", seconds);
    bool fullscreen = true;
    ArgsOutcome outcome = parseArgs(argc, argv.data(), &fullscreen);
    if (outcome != ARGS_RUN) return 0;

    bool asked = false, screensaver = false, host = false, distance = false;
    for (int i = 1; i < argc; i++) {
        asked |= strcmp(argv[i], "--fullscreen") == 0;
        screensaver |= strcmp(argv[i], "--screensaver") == 0;
        host |= strcmp(argv[i], "--root") == 0 || strcmp(argv[i], "-root") == 0 ||
                strncmp(argv[i], "--window-id=", 12) == 0 || strcmp(argv[i], "--window-id") == 0 ||
                strcmp(argv[i], "-window-id") == 0;
        distance |= strncmp(argv[i], "--render-distance=", 18) == 0;
    }
    if (screensaver && !host) asked = true;
    if (fullscreen != asked) violated("full screen without its option", "fullscreen", fullscreen);
    checkSettings(fromDefaults);
    if (!(g_viewRadius >= kViewRadiusMin && g_viewRadius <= kViewRadiusMax))
        violated("render distance out of range", "viewRadius", g_viewRadius);
    if (!distance && g_viewRadius != kDefaultViewRadius)
        violated("render distance changed without its option", "viewRadius", g_viewRadius);
    return 0;
}
