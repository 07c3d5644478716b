// cactus_reference.h -- the plain, literal forms of the cacti.
//
// Straightforward transcriptions of the tube sweep, the cactus shape and the
// cactus field rebuild: one sine and cosine per ring vertex, one checked
// segment at a time. They read the same globals as the fast forms (S,
// g_craters, g_nCraters, camPos, g_viewRadius) and exist so that tests can
// demand the fast forms match them vertex for vertex and benchmarks can
// report how much faster those are.
//
//   appendTubeScalar(...)           the tube sweep, as appendTube
//   buildCactusScalar(b, x, z, d)   one cactus, as buildCactus
//   rebuildCactusFieldScalar(b)     empties b and writes the cacti around
//                                   camPos into it, as a field rebuild would;
//                                   the cache key ck is left alone. Stops,
//                                   keeping what it wrote, when b is full.
#pragma once
#include "render/batch.h"

bool appendTubeScalar(LineBatch& batch, const Vec3* points, const float* radii,
                      int pointCount, int sides, const Rgb& colour);
bool buildCactusScalar(LineBatch& batch, float x, float z, float dist);
void rebuildCactusFieldScalar(LineBatch* batch);
