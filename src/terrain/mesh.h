// terrain/mesh.h -- the wire-mesh ground around the camera and its cache.
//
// updateTerrainMesh() is the terrain stage of the frame: it rebuilds gTerr
// (render/batch.h) around camPos when the camera has moved more than 0.9 of
// the rebuild margin since the last build, when g_viewRadius or one of the
// five terrain settings differs from tk, or when tk.valid has been cleared
// (a new crater). Otherwise it costs one distance test and six comparisons.
//
// The grid is anchored to whole multiples of its step a = max(2V/360, 2.5),
// so successive builds put their points at the same world positions. Points
// within the cull radius emit their +x and +z segments, coloured by height.
#pragma once

struct TerrainCacheKey {
    unsigned char valid;  // gTerr matches this key
    float x, z;           // camera position at the build
    float viewRadius;
    float terrainHue;
    float mountainFreq;
    float mountainRough;
    float mountainMinH;
    float mountainMaxH;
};

extern TerrainCacheKey tk;

void updateTerrainMesh();
