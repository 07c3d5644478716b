// terrain/mesh.cpp (stub, being written).
#include "terrain/mesh.h"
TerrainCacheKey tk = {};
void updateTerrainMesh() {}
