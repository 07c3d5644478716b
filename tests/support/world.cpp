// tests/support/world.cpp -- the world's globals back to the start of a run.
#include "world.h"

#include <cstdint>           // Required for: uint32_t
#include <cstdlib>           // Required for: free()
#include <cstring>           // Required for: memset()

#include "flight/autopilot.h"
#include "flight/flight.h"
#include "flight/start.h"
#include "overlay/overlay.h"
#include "state/runstate.h"
#include "state/settings.h"
#include "bombs/bombs.h"
#include "cacti/field.h"
#include "render/batch.h"
#include "render/processor.h"
#include "terrain/height.h"
#include "terrain/mesh.h"

namespace {

// The globals' first values, read before any test runs: every one of them
// is initialised by a constant, so they already hold their values when the
// tests' own objects are built.
struct WorldStart {
    Vec3 camPos, camVel;
    float camYaw, camPitch;
    uint32_t rng;
    size_t batchBudget, scratchBudget;
    unsigned long long craterBudget;
    int cactusWorkers;
    double lastInput;
    unsigned char showAlt, fullscreen;
    int winX, winY, winW, winH;
};

const WorldStart kStart = {camPos, camVel, camYaw, camPitch, g_rng, g_batchBudget,
                           g_terrainScratchBudget, g_craterBudget, g_cactusWorkers, g_lastInput, g_showAlt,
                           g_fullscreen, g_winX, g_winY, g_winW, g_winH};

}  // namespace

void freeBatch(LineBatch* b)
{
    unsigned generation = b->generation;
    free(b->pos);
    free(b->col);
    free(b->idx);
    free(b->chunks);
    *b = {nullptr, nullptr, 0, 0};
    b->generation = generation + 1;
}

void resetWorld()
{
    S = kDefaultSettings;
    g_viewRadius = kDefaultViewRadius;

    camPos = kStart.camPos;
    camVel = kStart.camVel;
    camYaw = kStart.camYaw;
    camPitch = kStart.camPitch;
    g_keyOverride = false;
    memset(g_heldKeys, 0, sizeof g_heldKeys);

    if (g_craterCap > 0) free(g_craters);
    g_craters = nullptr;
    g_nCraters = 0;
    g_craterCap = 0;
    g_craterBudget = kStart.craterBudget;

    memset(bombs, 0, sizeof bombs);
    g_rng = kStart.rng;

    tk = {};
    ck = {};
    freeBatch(&gTerr);
    freeBatch(&gCacti);
    g_batchBudget = kStart.batchBudget;
    g_terrainScratchBudget = kStart.scratchBudget;
    g_cactusWorkers = kStart.cactusWorkers;
    g_lanes = processorLanes();

    g_timedemo = false;
    g_screensaver = false;
    g_hideOverlay = false;
    g_contentScale = 1.0f;
    g_seeded = false;
    g_seed = 0;
    autopilotSetWanderPhase(0.0);
    dt = 0.0f;
    fbWidth = 0;
    fbHeight = 0;
    g_lastInput = kStart.lastInput;
    g_showAlt = kStart.showAlt;
    g_fullscreen = kStart.fullscreen;
    g_winX = kStart.winX;
    g_winY = kStart.winY;
    g_winW = kStart.winW;
    g_winH = kStart.winH;
}
