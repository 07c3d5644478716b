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
#include "overlay/overlay.h"     // Required for: g_showFrameGraph (--fps)
#include "render/vecmath.h"     // Required for: clampLowFirst()
#include "state/runstate.h"
#include "state/settings.h"     // Required for: kSettingRows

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

// One setting's option with its range: "--terrain-hue=0..1".
static void printOptionRange(const SettingRow& r)
{
    printf("%s=%g..%g", r.option, r.lowest, r.highest);
}

// The options of rows from..to-1, each on the line its row gives it.
static void printSettingOptions(int from, int to)
{
    for (int r = from; r < to; r++) {
        if (kSettingRows[r].usageAfter != kNoRow) continue;
        printf("  ");
        printOptionRange(kSettingRows[r]);
        for (const SettingRow& next : kSettingRows) {
            if (next.usageAfter != r) continue;
            printf("%*s", next.usageGap, "");
            printOptionRange(next);
        }
        printf("\n");
    }
}

void usage(const char* argv0)
{
    printf("usage: %s [--fullscreen] [options]\n", argv0);
    printSettingOptions(0, SET_VIEW_RADIUS);   // the world's settings
    printf("  --version\n");
    printf("  --shots=DIR\n");
    printf("  --record=DIR\n");
    printf("  --record-size=WxH  --record-seconds=S\n");
    printf("  --autopilot\n");
    printf("  --autopilot-bombs\n");
    printSettingOptions(SET_VIEW_RADIUS, SETTING_COUNT);   // the render distance
    printf("  --timedemo[=SECONDS]\n");
    printf("  --seed=N\n");
    printf("  --screensaver\n");
    printf("  --root  --window-id=ID (or --window-id ID)\n");
    printf("  --fps  --no-overlay\n");
    printf("  --gl=auto|fixed|shader|core   (auto, the default: shader on a software renderer, else fixed)\n");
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

// Applies one setting's option if arg is one, clamped within the row's
// range (an arm count as a float, then truncated); false when it is none.
static bool applySettingOption(const char* arg)
{
    float v;
    for (const SettingRow& r : kSettingRows) {
        if (!argval(arg, r.option, &v)) continue;
        v = clampLowFirst(v, r.lowest, r.highest);
        if (r.whole) *r.whole = (int)v;
        else *r.value = v;
        return true;
    }
    return false;
}

// "-fps" or "--fps", as screensaver hosts pass it: the frame-time graph and
// its figures are shown from the start, as F3 shows them.
static bool frameRateArg(const char* arg)
{
    if (strcmp(arg, "--fps") != 0 && strcmp(arg, "-fps") != 0) return false;
    g_showFrameGraph = true;
    return true;
}

// "--no-overlay": a clean picture for videos, nothing drawn over the world.
static bool noOverlayArg(const char* arg)
{
    if (strcmp(arg, "--no-overlay") != 0) return false;
    g_hideOverlay = true;
    return true;
}

// Puts each minimum/maximum pair in order, whether its values came from the
// file or from the options.
static void orderPairs()
{
    for (const SettingRow& r : kSettingRows) {
        float* max = r.kind == SETTING_MIN ? kSettingRows[r.pair].value : nullptr;
        if (max && *r.value > *max) std::swap(*r.value, *max);
    }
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
        } else if (applySettingOption(arg)) {
            // stored
        } else if (captureArg(arg)) {
            // stored for the screenshots and the recording
        } else if (autopilotArg(arg)) {
            // flies itself from the first frame
        } else if (seedArg(arg)) {
            // the flight starts at the seed's place
        } else if (screensaverArg(arg)) {
            // full screen, flying itself, until someone is back
        } else if (int used = hostWindowArg(arg, i + 1 < argc ? argv[i + 1] : nullptr)) {
            i += used - 1;   // a screensaver in the window its host hands over
        } else if (frameRateArg(arg)) {
            // the frame-time graph from the first frame
        } else if (noOverlayArg(arg)) {
            // nothing drawn over the world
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
