// fuzz/fuzz_config.cpp -- the config file reader under arbitrary file contents.
//
// Each input is written as $HOME/.mirazhul.cfg (HOME is a private temporary
// directory, made once) and read over the defaults with loadConfig. Whatever
// the file holds, the reader must leave settings the program can live with:
// every value finite and the render distance within the keys' range. The
// settings read are then saved and read back, which must give the same
// values to the file's five decimals (three for the render distance): what
// the program writes, it reads again.
#include <cmath>             // Required for: std::isfinite(), fabsf(), ldexpf()
#include <cstdint>           // Required for: uint8_t
#include <cstdio>            // Required for: FILE, fopen(), fwrite(), fprintf()
#include <cstdlib>           // Required for: abort(), setenv(), atexit(), mkdtemp()
#include <string>            // Required for: the paths

#include <unistd.h>          // Required for: unlink(), rmdir(), access()

#include "app/config.h"
#include "state/settings.h"

// The keys' range for the render distance.
static const float kViewRadiusLowest = 40.0f;
static const float kViewRadiusHighest = 960.0f;

// Half a unit in the last decimal the file writes.
static const float kFiveDecimals = 0.5e-5f;
static const float kThreeDecimals = 0.5e-3f;

// The float settings, named for the messages.
struct FloatField {
    const char* name;
    float Settings::*field;
};

static const FloatField kFloatFields[] = {
    {"terrainHue", &Settings::terrainHue},       {"mountainFreq", &Settings::mountainFreq},
    {"mountainRough", &Settings::mountainRough}, {"mountainMinH", &Settings::mountainMinH},
    {"mountainMaxH", &Settings::mountainMaxH},   {"cactusFreq", &Settings::cactusFreq},
    {"cactusSizeVar", &Settings::cactusSizeVar}, {"cactusMinSize", &Settings::cactusMinSize},
    {"cactusMaxSize", &Settings::cactusMaxSize}, {"cactusHue", &Settings::cactusHue},
};

static std::string fzHome;   // the private HOME
static std::string fzCfg;    // the config file in it

// Removes the private HOME at exit.
static void removeHome()
{
    unlink(fzCfg.c_str());
    unlink((fzCfg + ".saving").c_str());
    rmdir(fzHome.c_str());
}

// Makes the private HOME, in memory where there is a tmpfs: every run
// writes and renames the file, and a disk would set the pace.
static void makeHome()
{
    const char* base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : getenv("TMPDIR");
    std::string tmpl = std::string(base && *base ? base : "/tmp") + "/mirazhul-fuzz-XXXXXX";
    if (!mkdtemp(&tmpl[0])) abort();
    fzHome = tmpl;
    fzCfg = fzHome + "/.mirazhul.cfg";
    setenv("HOME", fzHome.c_str(), 1);
    atexit(removeHome);
}

// Stops the run with a message; the fuzzer keeps the input that did it.
[[noreturn]] static void violated(const char* what, const char* field, double value)
{
    fprintf(stderr, "config invariant violated: %s (%s = %g)\n", what, field, value);
    abort();
}

// The settings the program can live with: all finite, the render distance
// in the keys' range.
static void checkLivable(const Settings& s, float viewRadius)
{
    for (const FloatField& f : kFloatFields)
        if (!std::isfinite(s.*f.field)) violated("value not finite", f.name, s.*f.field);
    if (!(viewRadius >= kViewRadiusLowest && viewRadius <= kViewRadiusHighest))
        violated("render distance out of range", "viewRadius", viewRadius);
}

// True when b is a as far as the written decimals (half a unit of the last
// one) and the float that the digits are read back into can tell.
static bool sameToDecimals(float a, float b, float half)
{
    return fabsf(a - b) <= half + ldexpf(fabsf(a), -23);
}

// Saving and reading again gives back what was read.
static void checkRoundTrip(Settings read, float readRadius)
{
    if (!saveConfig()) violated("settings not saved", "file", 0);
    S = kDefaultSettings;
    g_viewRadius = kDefaultViewRadius;
    loadConfig();
    for (const FloatField& f : kFloatFields)
        if (!sameToDecimals(read.*f.field, S.*f.field, kFiveDecimals))
            violated("value changed by a save", f.name, S.*f.field);
    if (S.maxArms != read.maxArms) violated("maxArms changed by a save", "maxArms", S.maxArms);
    if (!sameToDecimals(readRadius, g_viewRadius, kThreeDecimals))
        violated("render distance changed by a save", "viewRadius", g_viewRadius);
}

// One input: the config file's whole content.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (fzHome.empty()) makeHome();
    FILE* f = fopen(fzCfg.c_str(), "wb");
    if (!f) abort();
    if (size && fwrite(data, 1, size, f) != size) abort();
    if (fclose(f) != 0) abort();

    S = kDefaultSettings;
    g_viewRadius = kDefaultViewRadius;
    loadConfig();
    checkLivable(S, g_viewRadius);
    checkRoundTrip(S, g_viewRadius);
    return 0;
}
