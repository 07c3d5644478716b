// terrain_reference.h -- the plain, literal forms of the ground.
//
// These are the straightforward transcriptions of the height field and of
// the terrain rebuild, one point and one segment at a time. They read the
// same globals as the fast forms (S, g_craters, g_nCraters, camPos,
// g_viewRadius) and exist so that tests can demand the fast forms match
// them bit for bit and benchmarks can report how much faster they are.
//
//   valnoiseScalar(x, z)         value noise, floorf and four full hashes
//   rangeRidgeScalar(x, z)       six-octave ridge, one noise call per octave
//   terrainHeightScalar(x, z)    ground height, every crater tested
//   rebuildTerrainMeshScalar(b)  empties b and writes the terrain mesh around
//                                camPos into it, one checked segment at a
//                                time; the cache key tk is left alone
#pragma once

struct LineBatch;

float valnoiseScalar(float x, float z);
float rangeRidgeScalar(float x, float z);
float terrainHeightScalar(float x, float z);
void  rebuildTerrainMeshScalar(LineBatch* b);
