// cacti/field.h -- the cacti around the camera and their cache.
//
// updateCactusField() is the cactus stage of the frame. The ground is cut
// into 3 x 3 cells, each holding at most one cactus whose presence and place
// follow from latticeHash of the cell's indices alone. When ck no longer
// matches (the camera moved more than 0.9 of the margin D = max(0.12 V, 16),
// g_viewRadius, a cactus setting or the number of craters changed, or
// ck.valid was cleared) gCacti is emptied and refilled, row by row in
// increasing z and x, with every cactus within reach V + D of the camera (on
// the circle counts as within) and not strictly inside any crater. No
// terrain setting is part of the key. When the whole field does not fit in
// gCacti's memory budget the rebuild keeps the nearest cacti -- all those within the largest
// distance of the camera that fits, in the same order -- and the key is
// stored all the same.
//
// A rebuild first lists its cacti and their sizes, reserves the whole field
// at once and then builds contiguous runs of it on several threads, each
// writing straight into its place, joined before the stage returns; the
// batch comes out the same as from one thread. g_cactusWorkers sets how
// many threads: 0 (the default) lets the machine and the field's size
// decide (at most 8, one on a one-core machine), a positive number forces
// that many.
//
// Shared by the fast and the plain rebuild, which do not make them faster:
//   cellCactus(ix, iz, px, pz)  true when cell (ix, iz) holds a cactus, and
//                               where it stands, from latticeHash alone
//   insideCrater(px, pz)        true when (px, pz) lies strictly inside a
//                               crater of g_craters
//   fieldMargin(V)              the margin D of render distance V
//
// Plain form -- the literal rebuild, kept to be read first and to hold the
// stage to its vertices (see docs/ARCHITECTURE.md):
//   rebuildCactusFieldPlain(b)  empties b and walks every cell of the square
//                               around camPos, row by row, building each
//                               cactus within reach with buildCactusPlain;
//                               stops, keeping what it wrote, when b is
//                               full; ck is left alone
#pragma once
#include <cstdint>          // Required for: int32_t

struct LineBatch;

// Cells are kCellSize x kCellSize world units.
const float kCellSize = 3.0f;

// What a field is built from besides the camera's place: equal inputs build
// the same field (floats compared exactly, so a NaN never matches).
struct CactusInputs {
    float viewRadius;
    float cactusFreq;
    float cactusSizeVar;
    float cactusMinSize;
    float cactusMaxSize;
    float cactusHue;
    int   maxArms;
    int   craters;        // g_nCraters: a new crater makes the field stale
};
bool operator==(const CactusInputs& a, const CactusInputs& b);

struct CactusCacheKey {
    unsigned char valid;  // gCacti holds a mesh built from this key; cleared, the next frame rebuilds
    float x, z;           // camera position at the build
    CactusInputs inputs;
};

extern CactusCacheKey ck;
extern unsigned long g_cactusBuilds;    // rebuilds so far, for the timedemo
extern double g_cactusSeconds;          // seconds in updateCactusField so far
extern int g_cactusWorkers;

void updateCactusField();

bool  cellCactus(int32_t ix, int32_t iz, float* px, float* pz);
bool  insideCrater(float px, float pz);
float fieldMargin(float V);

void  rebuildCactusFieldPlain(LineBatch* batch);
