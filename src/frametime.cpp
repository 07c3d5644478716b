// frametime.cpp -- a frame's whole time and its work, from its two ends.
#include "frametime.h"

#include "bombs/bombs.h"     // Required for: g_bombSeconds
#include "cacti/field.h"     // Required for: g_cactusSeconds, g_cactusBuilds
#include "flight/flight.h"   // Required for: g_cameraSeconds
#include "state/runstate.h"  // Required for: stageClock()
#include "terrain/mesh.h"    // Required for: g_terrainSeconds, g_terrainBuilds

// What the stages had done when the frame began.
struct StageTotals {
    double camera, bombs, terrain, cacti;   // seconds in each stage
    unsigned long terrainBuilds, cactusBuilds;
};

static double      ftStart = -1.0;     // when this frame began; -1 before the first
static double      ftLastWall = -1.0;  // the frame before it, start to start; -1: none yet
static StageTotals ftAtStart;          // the totals when this frame began
static FrameWork   ftWork = {};        // the last closed frame's work
static double      ftLastWork = 0.0;   // the frame before this one's work

static StageTotals stageTotals()
{
    return {g_cameraSeconds, g_bombSeconds, g_terrainSeconds, g_cactusSeconds,
            g_terrainBuilds, g_cactusBuilds};
}

void frameTimeStart()
{
    double now = stageClock();
    if (ftStart >= 0.0) ftLastWall = now - ftStart;
    ftLastWork = ftWork.work;
    ftStart = now;
    ftAtStart = stageTotals();
}

void frameTimeEnd()
{
    StageTotals end = stageTotals();
    ftWork.terrain = end.terrain - ftAtStart.terrain;
    ftWork.cacti = end.cacti - ftAtStart.cacti;
    ftWork.work = (end.camera - ftAtStart.camera) + (end.bombs - ftAtStart.bombs) +
                  ftWork.terrain + ftWork.cacti;
    ftWork.terrainBuilt = end.terrainBuilds != ftAtStart.terrainBuilds;
    ftWork.cactusBuilt = end.cactusBuilds != ftAtStart.cactusBuilds;
}

bool lastWholeFrame(double* wall, double* work)
{
    if (ftLastWall < 0.0) return false;
    *wall = ftLastWall;
    *work = ftLastWork;
    return true;
}

FrameWork frameWork() { return ftWork; }
