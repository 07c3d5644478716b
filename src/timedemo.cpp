// timedemo.cpp -- the scripted flight and its frame statistics.
#include "timedemo.h"

#include <algorithm>         // Required for: std::sort()
#include <cmath>             // Required for: std::isfinite(), fmodf()
#include <cstdio>            // Required for: printf()
#include <cstdlib>           // Required for: strtod()
#include <cstring>           // Required for: strcmp(), strncmp()
#include <vector>            // Required for: the per-frame samples
#include <GLFW/glfw3.h>      // Required for: key codes

#include "app/window.h"         // Required for: askToClose()
#include "bombs/bombs.h"        // Required for: dropBomb()
#include "cacti/field.h"        // Required for: g_cactusSeconds
#include "flight/flight.h"      // Required for: g_keyOverride, g_heldKeys
#include "frametime.h"          // Required for: lastWholeFrame(), frameWork()
#include "state/clock.h"        // Required for: clockFixStep(), kFixedStep
#include "state/runstate.h"     // Required for: g_timedemo
#include "terrain/mesh.h"       // Required for: g_terrainSeconds

static float  tdSeconds = 0.0f;            // length of the flight, demo time
static long   tdFrame = 0;                 // frames flown
static std::vector<double> tdWall, tdWork, tdTerrain, tdCacti;
static double tdStartupTerrain = 0.0;      // the first build, before the flight:
static double tdStartupCacti = 0.0;        // seconds in each mesh stage

static const float kBombEvery = 2.0f;      // seconds of demo time between drops
static const float kTurnPeriod = 4.0f;     // the turn key is held for the first
static const float kTurnHeld = 0.5f;       // half second of every four

bool timedemoArg(const char* arg, float* seconds)
{
    if (strcmp(arg, "--timedemo") == 0) {
        *seconds = 30.0f;
        return true;
    }
    if (strncmp(arg, "--timedemo=", 11) != 0) return false;
    char* end = nullptr;
    double v = strtod(arg + 11, &end);
    if (end == arg + 11 || *end != '\0' || !std::isfinite(v) || v <= 0.0 || v > 86400.0)
        return false;
    *seconds = (float)v;
    return true;
}

bool timedemoTakeArgs(int* argc, char** argv, float* seconds)
{
    bool requested = false;
    int kept = 1;
    for (int i = 1; i < *argc; i++) {
        if (timedemoArg(argv[i], seconds)) requested = true;
        else argv[kept++] = argv[i];
    }
    *argc = kept;
    argv[kept] = nullptr;
    return requested;
}

void timedemoStart(float seconds, double t0)
{
    g_timedemo = true;
    tdSeconds = seconds;
    tdStartupTerrain = g_terrainSeconds;
    tdStartupCacti = g_cactusSeconds;
    g_keyOverride = true;
    clockFixStep(t0);
}

// The script: throttle always on, the turn key now and then, a bomb on time.
static void steer(float demoTime)
{
    g_heldKeys[GLFW_KEY_W] = 1;
    g_heldKeys[GLFW_KEY_RIGHT] = fmodf(demoTime, kTurnPeriod) < kTurnHeld;
    long bombFrames = (long)(kBombEvery / kFixedStep + 0.5f);
    if (tdFrame > 0 && tdFrame % bombFrames == 0) dropBomb();
}

void timedemoFrameStart()
{
    if (!g_timedemo) return;
    double wall, work;
    if (lastWholeFrame(&wall, &work)) tdWall.push_back(wall);
    steer((float)tdFrame * kFixedStep);
}

void timedemoFrameEnd(GLFWwindow* window)
{
    if (!g_timedemo) return;
    FrameWork w = frameWork();
    tdWork.push_back(w.work);
    if (w.terrainBuilt) tdTerrain.push_back(w.terrain);
    if (w.cactusBuilt) tdCacti.push_back(w.cacti);
    tdFrame++;
    if ((float)tdFrame * kFixedStep >= tdSeconds) askToClose(window);
}

// The q-quantile of the samples in milliseconds (nearest rank), 0 when empty.
static double quantileMs(std::vector<double> v, double q)
{
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    size_t rank = (size_t)(q * (double)(v.size() - 1) + 0.5);
    return 1000.0 * v[rank];
}

void timedemoReport()
{
    printf("timedemo: start-up build=%.2f ground=%.2f cacti=%.2f first frame work=%.2f\n",
           1000.0 * (tdStartupTerrain + tdStartupCacti), 1000.0 * tdStartupTerrain,
           1000.0 * tdStartupCacti, tdWork.empty() ? 0.0 : 1000.0 * tdWork[0]);
    printf("timedemo: frames=%ld wall p50=%.2f p99=%.2f max=%.2f work p50=%.2f p99=%.2f max=%.2f"
           " terrain n=%zu p50=%.2f max=%.2f cacti n=%zu p50=%.2f max=%.2f\n",
           tdFrame, quantileMs(tdWall, 0.5), quantileMs(tdWall, 0.99), quantileMs(tdWall, 1.0),
           quantileMs(tdWork, 0.5), quantileMs(tdWork, 0.99), quantileMs(tdWork, 1.0),
           tdTerrain.size(), quantileMs(tdTerrain, 0.5), quantileMs(tdTerrain, 1.0),
           tdCacti.size(), quantileMs(tdCacti, 0.5), quantileMs(tdCacti, 1.0));
    fflush(stdout);
}
