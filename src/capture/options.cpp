// capture/options.cpp -- the capture's command-line options and their
// checks: --shots, --record, --record-size and --record-seconds.
#include "capture/capture.h"

#include <cmath>             // Required for: std::isfinite(), std::llround()
#include <cstdio>            // Required for: fprintf(), stderr
#include <cstdlib>           // Required for: strtod(), strtol()
#include <cstring>           // Required for: strncmp(), strlen()
#include <string>            // Required for: the refusal lines

#include "capture/parts.h"
#include "overlay/oneline.h" // Required for: escapeControls()

const char* g_shotsDir = nullptr;
const char* g_recordDir = nullptr;

static bool opSizeGiven = false, opSecondsGiven = false;
static std::string opSizeText, opSecondsText;   // --record-size, --record-seconds as given
static int  opWidth = 0, opHeight = 0;        // the size it names, once checked
static long opFrames = 0;                     // the frames it asks for, once checked

// "--NAME=VALUE" with a VALUE that is not empty: VALUE, else null.
static const char* optionValue(const char* arg, const char* name)
{
    size_t len = strlen(name);
    if (strncmp(arg, name, len) != 0 || arg[len] != '=' || arg[len + 1] == '\0') return nullptr;
    return arg + len + 1;
}

bool captureArg(const char* arg)
{
    if (const char* v = optionValue(arg, "--shots"))          { g_shotsDir = v;     return true; }
    if (const char* v = optionValue(arg, "--record"))         { g_recordDir = v;    return true; }
    if (const char* v = optionValue(arg, "--record-size")) {
        opSizeGiven = true;
        opSizeText = v;
        return true;
    }
    if (const char* v = optionValue(arg, "--record-seconds")) {
        opSecondsGiven = true;
        opSecondsText = v;
        return true;
    }
    return false;
}

// One side of a size: decimal digits only, even, within the bounds.
static bool parseSide(const char* text, const char* end, int* side)
{
    if (end == text || end - text > 5) return false;
    long v = 0;
    for (const char* c = text; c < end; c++) {
        if (*c < '0' || *c > '9') return false;
        v = v * 10 + (*c - '0');
    }
    if (v < kRecordSideMin || v > kRecordSideMax || v % 2 != 0) return false;
    *side = (int)v;
    return true;
}

// "WxH" of two even sides.
static bool parseSize(const char* text, int* width, int* height)
{
    const char* x = strchr(text, 'x');
    return x && parseSide(text, x, width) && parseSide(x + 1, x + 1 + strlen(x + 1), height);
}

// Seconds of world time, from one frame's 1/60 s up, as a count of frames
// (rounded to the nearest).
static bool parseSeconds(const char* text, long* frames)
{
    char* end = nullptr;
    double v = strtod(text, &end);
    if (end == text || *end != '\0' || !std::isfinite(v) || v < kRecordSecondsMin || v > kRecordSecondsMax)
        return false;
    *frames = (long)std::llround(v * 60.0);
    return true;
}

// One refusal line on standard error; false.
static bool refuse(const std::string& line)
{
    fprintf(stderr, "%s\n", line.c_str());
    return false;
}

bool recordOptionsValid()
{
    if (opSizeGiven && !parseSize(opSizeText.c_str(), &opWidth, &opHeight))
        return refuse("--record-size=" + escapeControls(opSizeText) + ": not WxH of even numbers from " +
                      std::to_string(kRecordSideMin) + " to " + std::to_string(kRecordSideMax));
    if (opSecondsGiven && !parseSeconds(opSecondsText.c_str(), &opFrames))
        return refuse("--record-seconds=" + escapeControls(opSecondsText) +
                      ": not a number of seconds from 1/60 to 86400");
    if (!g_recordDir && opSizeGiven) return refuse("--record-size needs --record=DIR");
    if (!g_recordDir && opSecondsGiven) return refuse("--record-seconds needs --record=DIR");
    return true;
}

void recordSize(int* width, int* height)
{
    *width = opSizeGiven ? opWidth : 0;
    *height = opSizeGiven ? opHeight : 0;
}

long recordFrames()
{
    return opSecondsGiven ? opFrames : 0;
}
