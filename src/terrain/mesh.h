// terrain/mesh.h -- the wire-mesh ground around the camera and its cache.
//
// updateTerrainMesh() is the terrain stage of the frame: it rebuilds gTerr
// (render/batch.h) around camPos when the camera has moved more than 0.9 of
// the rebuild margin since the last build, when the inputs (g_viewRadius,
// the five terrain settings, the number of craters) differ from tk's, or
// when tk.valid has been cleared. Otherwise it costs one distance test and
// one comparison of the inputs.
//
// The grid is anchored to whole multiples of its step a = max(2V/360, 2.5)
// (V = g_viewRadius), so successive builds put their points at the same
// world positions. Points within the cull radius emit their +x and +z
// segments, coloured by height. When gTerr cannot hold them all, a rebuild
// keeps the segments of the points nearest the camera: all those within the
// largest cull radius that fits, in the usual order.
//
//   terrainLayout(camX, camZ)  the sizes of a build at the current
//                              g_viewRadius with the camera at (camX, camZ)
//   appendTerrainSegments(...) the segment pass of a build over one grid:
//                              false when gTerr could not grow and the pass
//                              stopped early (the key is recorded anyway, so
//                              a truncated mesh stays until the next rebuild)
//
// The grid's scratch arrays grow to n x n points and are never freed; growth
// past g_terrainScratchBudget bytes, or a failed allocation, saves the
// settings and exits (state/runstate.h) -- a partial grid is never used.
//
// Plain form -- the literal rebuild, kept to be read first and to hold the
// stage to its vertices (see docs/ARCHITECTURE.md):
//   rebuildTerrainMeshPlain(b)  empties b and writes the mesh around camPos
//                               into it, one point and one checked segment
//                               at a time; tk is left alone
#pragma once
#include <cstddef>          // Required for: size_t

struct LineBatch;

// What a mesh is built from besides the camera's place: equal inputs build
// the same ground (floats compared exactly, so a NaN never matches).
struct TerrainInputs {
    float viewRadius;
    float terrainHue;
    float mountainFreq;
    float mountainRough;
    float mountainMinH;
    float mountainMaxH;
    int   craters;        // g_nCraters: a new crater makes the mesh stale
};
bool operator==(const TerrainInputs& a, const TerrainInputs& b);

struct TerrainCacheKey {
    unsigned char valid;  // gTerr matches this key; cleared, the next frame rebuilds
    float x, z;           // camera position at the build
    TerrainInputs inputs;
};

// The sizes of one build, all derived from g_viewRadius (world units).
struct TerrainLayout {
    float a;        // grid step
    float fogEnd;   // F, the frame's fog end
    float margin;   // D, how far the camera may move before a rebuild
    float halfExt;  // E, half the grid's side
    int   n;        // points per side
    float cullR;    // R, points farther from the camera emit no segments
    float x0, z0;   // world position of point (0, 0)
};

// One built grid: point (i, j) at (x0 + i a, z0 + j a), index j n + i.
struct TerrainGrid {
    int n;
    float x0, z0, a;
    const float* hgt;
    const float* cr;
    const float* cg;
    const float* cb;
};

extern TerrainCacheKey tk;
extern unsigned long g_terrainBuilds;   // rebuilds so far, for the timedemo
extern double g_terrainSeconds;         // seconds in updateTerrainMesh so far

// Most bytes the four scratch arrays may take together; a lower budget makes
// the limit reachable.
extern size_t g_terrainScratchBudget;

TerrainLayout terrainLayout(float camX, float camZ);
bool appendTerrainSegments(LineBatch* b, const TerrainGrid& g,
                           float camX, float camZ, float cullR);
void updateTerrainMesh();

void rebuildTerrainMeshPlain(LineBatch* b);
