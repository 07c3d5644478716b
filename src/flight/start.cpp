// flight/start.cpp -- the seed of the run and the place the flight starts.
#include "flight/start.h"

#include <chrono>            // Required for: system_clock, steady_clock
#include <cstdio>            // Required for: printf()
#include <cstring>           // Required for: strncmp()

#include "flight/autopilot.h"  // Required for: autopilotSetWanderPhase()
#include "state/camera.h"      // Required for: camPos
#include "state/runstate.h"    // Required for: g_screensaver

bool     g_seeded = false;
uint32_t g_seed = 0;

static const float  kStartHeight = 14.0f;        // the eye's height at every start
static const double kWanderPhaseSpan = 4096.0;   // seconds of wander a seed may skip

bool seedArg(const char* arg)
{
    static const char kName[] = "--seed=";
    if (strncmp(arg, kName, sizeof kName - 1) != 0) return false;
    const char* digits = arg + sizeof kName - 1;
    if (*digits == '\0') return false;
    unsigned long long v = 0;
    for (const char* c = digits; *c; c++) {
        if (*c < '0' || *c > '9') return false;
        v = v * 10 + (unsigned)(*c - '0');
        if (v > 0xffffffffull) return false;
    }
    g_seed = (uint32_t)v;
    g_seeded = true;
    return true;
}

// One well-mixed 32-bit value from the seed and a lane number, so the
// place's two coordinates and the phase are unrelated.
static uint32_t seedDraw(uint32_t seed, uint32_t lane)
{
    uint32_t h = seed * 0x9e3779b9u + lane * 0x85ebca6bu;
    h ^= h >> 16; h *= 0x7feb352du;
    h ^= h >> 15; h *= 0x846ca68bu;
    h ^= h >> 16;
    return h;
}

// A draw as a share 0 .. 1 (1 excluded).
static double seedShare(uint32_t seed, uint32_t lane)
{
    return (double)seedDraw(seed, lane) / 4294967296.0;
}

// A seed from the wall clock's nanoseconds and the steady clock's, which
// differ from run to run however close together two runs start.
static uint32_t seedFromClock()
{
    using namespace std::chrono;
    unsigned long long wall = (unsigned long long)system_clock::now().time_since_epoch().count();
    unsigned long long mono = (unsigned long long)steady_clock::now().time_since_epoch().count();
    return seedDraw((uint32_t)wall ^ (uint32_t)(wall >> 32), (uint32_t)mono ^ (uint32_t)(mono >> 32));
}

void startFlight()
{
    if (!g_seeded && g_screensaver) {
        g_seed = seedFromClock();
        g_seeded = true;
    }
    if (!g_seeded) {
        camPos = {0.0f, kStartHeight, 0.0f};
        autopilotSetWanderPhase(0.0);
        return;
    }
    float x = (float)((2.0 * seedShare(g_seed, 1) - 1.0) * kSeedReach);
    float z = (float)((2.0 * seedShare(g_seed, 2) - 1.0) * kSeedReach);
    camPos = {x, kStartHeight, z};
    autopilotSetWanderPhase(seedShare(g_seed, 3) * kWanderPhaseSpan);
}

void printSeed()
{
    if (!g_seeded) return;
    printf("seed: %u\n", (unsigned)g_seed);
    fflush(stdout);
}
