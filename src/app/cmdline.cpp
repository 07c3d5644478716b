// app/cmdline.cpp -- the command-line options and the usage text.
#include "app/cmdline.h"

#include <cerrno>            // Required for: errno
#include <cfloat>            // Required for: FLT_MAX
#include <cmath>             // Required for: std::isnan(), INFINITY
#include <cstdio>            // Required for: printf(), fprintf()
#include <cstdlib>           // Required for: strtod()
#include <cstring>           // Required for: strcmp(), strerror(), strlen(), strncmp()
#include <utility>           // Required for: std::swap()

#include "app/screensaver.h"
#include "app/window.h"
#include "capture/capture.h"
#include "flight/autopilot.h"
#include "flight/start.h"
#include "state/runstate.h"
#include "state/settings.h"

// One value option: its name, the field it sets and the range it is kept in.
struct FloatOption {
    const char* name;
    float*      field;
    float       lowest, highest;
};

static const FloatOption kFloatOptions[] = {
    {"--terrain-hue",          &S.terrainHue,    0.0f, 1.0f},
    {"--mountain-freq",        &S.mountainFreq,  0.2f, 4.0f},
    {"--mountain-rough",       &S.mountainRough, 0.0f, 1.0f},
    {"--mountain-min-height",  &S.mountainMinH,  0.0f, 80.0f},
    {"--mountain-max-height",  &S.mountainMaxH,  0.0f, 80.0f},
    {"--cactus-freq",          &S.cactusFreq,    0.0f, 1.0f},
    {"--cactus-size-var",      &S.cactusSizeVar, 0.0f, 0.95f},
    {"--cactus-min-size",      &S.cactusMinSize, 1.0f, 30.0f},
    {"--cactus-max-size",      &S.cactusMaxSize, 1.0f, 30.0f},
    {"--cactus-hue",           &S.cactusHue,     0.0f, 1.0f},
    {"--render-distance",      &g_viewRadius,    kViewRadiusMin, kViewRadiusMax},
};

// Keeps v within lowest..highest, testing the lower bound first.
static float clampLowFirst(float v, float lowest, float highest)
{
    if (v < lowest) return lowest;
    if (v > highest) return highest;
    return v;
}

// Narrows a parsed double to float; magnitudes beyond float become
// infinities, as the hardware would round them, and the clamps catch those.
static float narrowToFloat(double v)
{
    if (v > FLT_MAX) return INFINITY;
    if (v < -FLT_MAX) return -INFINITY;
    return (float)v;
}

bool argval(const char* arg, const char* name, float* out)
{
    size_t len = strlen(name);
    if (strncmp(arg, name, len) != 0 || arg[len] != '=') return false;
    double v = strtod(arg + len + 1, nullptr);
    // "nan" would slip through every clamp; it counts as no number at all.
    if (std::isnan(v)) v = 0.0;
    *out = narrowToFloat(v);
    return true;
}

void usage(const char* argv0)
{
    printf("usage: %s [--fullscreen] [options]\n", argv0);
    printf("  --terrain-hue=0..1     --mountain-freq=0.2..4\n");
    printf("  --mountain-rough=0..1\n");
    printf("  --mountain-min-height=0..80  --mountain-max-height=0..80\n");
    printf("  --cactus-freq=0..1\n");
    printf("  --cactus-size-var=0..0.95  --cactus-hue=0..1\n");
    printf("  --cactus-min-size=1..30    --cactus-max-size=1..30\n");
    printf("  --max-arms=0..%d\n", kArmsCeiling);
    printf("  --version\n");
    printf("  --shots=DIR\n");
    printf("  --record=DIR\n");
    printf("  --record-size=WxH  --record-seconds=S\n");
    printf("  --autopilot\n");
    printf("  --autopilot-bombs\n");
    printf("  --render-distance=%.0f..%.0f\n", kViewRadiusMin, kViewRadiusMax);
    printf("  --timedemo[=SECONDS]\n");
    printf("  --seed=N\n");
    printf("  --screensaver\n");
    printf("  --root  --window-id=ID\n");
    printf("  --gl=fixed|core\n");
}

// The version lines, as GNU programs print them.
static void printVersion()
{
    printf("mirazhul %s\n", MIRAZHUL_VERSION);
    printf("MIT licence\n");
}

// What --help and --version wrote must have reached standard output: a full
// device or a closed reader shows only when the buffer is flushed. Then a
// line on standard error says why, and the outcome is an error.
static ArgsOutcome printedOutcome()
{
    errno = 0;
    if (fflush(stdout) == 0 && !ferror(stdout)) return ARGS_EXIT_OK;
    int why = errno;
    fprintf(stderr, "mirazhul: write error%s%s\n", why ? ": " : "", why ? strerror(why) : "");
    return ARGS_EXIT_ERROR;
}

// Applies one value option if arg is one; false when it is none of them.
static bool applyValueOption(const char* arg)
{
    float v;
    for (const FloatOption& o : kFloatOptions) {
        if (argval(arg, o.name, &v)) {
            *o.field = clampLowFirst(v, o.lowest, o.highest);
            return true;
        }
    }
    if (argval(arg, "--max-arms", &v)) {
        S.maxArms = (int)clampLowFirst(v, 0.0f, (float)kArmsCeiling);
        return true;
    }
    return false;
}

// Puts each minimum/maximum pair in order, whether its values came from the
// file or from the options.
static void orderPairs()
{
    if (S.cactusMinSize > S.cactusMaxSize) std::swap(S.cactusMinSize, S.cactusMaxSize);
    if (S.mountainMinH > S.mountainMaxH) std::swap(S.mountainMinH, S.mountainMaxH);
}

ArgsOutcome parseArgs(int argc, char** argv, bool* fullscreen)
{
    *fullscreen = false;
    for (int i = 1; i < argc; i++) {
        const char* arg = argv[i];
        if (strcmp(arg, "--fullscreen") == 0) {
            *fullscreen = true;
        } else if (strcmp(arg, "--help") == 0 || strcmp(arg, "-h") == 0) {
            usage(argv[0]);
            return printedOutcome();
        } else if (strcmp(arg, "--version") == 0) {
            printVersion();
            return printedOutcome();
        } else if (applyValueOption(arg)) {
            // stored
        } else if (captureArg(arg)) {
            // stored for the screenshots and the recording
        } else if (autopilotArg(arg)) {
            // flies itself from the first frame
        } else if (seedArg(arg)) {
            // the flight starts at the seed's place
        } else if (screensaverArg(arg)) {
            // full screen, flying itself, until someone is back
        } else if (hostWindowArg(arg)) {
            // a screensaver in the window its host hands over
        } else if (glDoorArg(arg)) {
            // how the frame reaches the GL
        } else {
            fprintf(stderr, "unknown arg: %s\n", arg);
            usage(argv[0]);
            return ARGS_EXIT_ERROR;
        }
    }
    orderPairs();
    if (g_screensaver && !g_hostWindow) *fullscreen = true;
    return ARGS_RUN;
}
