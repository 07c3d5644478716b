// terrain/height_parts.h -- what the files of the height field share
// (internal to terrain/).
//
// The model is terrain/height.cpp; terrain/height_row.cpp takes it a row at
// a time; terrain/height_sse2.cpp and terrain/height_avx2.cpp hold the lane
// twins of their inner loops, each filling the same floats as the loop it
// stands for. Those twins are leaves: they are called, never call back.
//
//   maskWeight(p, v)       a range mask's weight from its noise value v
//   ridgeFromOctaves(n, rough)
//                          the ridge value 0..1 from its six octaves' noise
//   baseFromOctaves(n)     the base height -1..1 from its three octaves'
//   craterRelief(h, base, x, z, craters, count)
//                          h with the given craters applied (the one crater
//                          loop, which the plain form calls too)
//
// Lane twins, x86-64 builds only:
//   queryNoiseSse2/Avx2(x, z, g)  the five noise values of one height
//                          query into g[0..4] (the base octaves, the raised
//                          and the sunken ranges' masks); the AVX2 one keeps
//                          the last query's cells for the next one nearby
//   ridgeNoiseSse2(x, z, p, n)    the six octave noise values of a ridge
//   bothRidgeNoiseSse2(x, z, sx, sz, p, a, b)
//                          those of both ridges, in three passes of four
//   applyRidgeSse2(...), baseAndMasksRowSse2(...)
//                          the row loops of terrain/height_row.cpp, four
//                          points at a time; each returns how many leading
//                          points it did (a multiple of four), the caller
//                          does the rest
#pragma once
#include "terrain/height.h"  // Required for: Crater, HeightParams

static const float kBaseFreq = 0.02f;         // doubles per octave
static const float kBaseAmpSum = 0.875f;      // 0.5 + 0.25 + 0.125
static const float kMaskFreq = 0.006f;
static const float kMaskWidth = 0.1f;
static const float kSunkMaskDx = 19.3f, kSunkMaskDz = 23.1f;  // noise space, +x and -z
static const float kSunkRidgeDx = 57.0f, kSunkRidgeDz = 91.0f;  // world units, +x and -z
static const float kSunkDepth = 0.85f;
static const float kRidgeWeightGain = 2.5f;

// Most points one pass of terrainHeightRow takes; longer rows go in parts.
static const int kRowPart = 256;

float maskWeight(const HeightParams& p, float v);
float ridgeFromOctaves(const float n[8], float rough);
float baseFromOctaves(const float n[4]);
float craterRelief(float h, float base, float x, float z, const Crater* craters, int count);

void queryNoiseSse2(float x, float z, float g[8]);
void queryNoiseAvx2(float x, float z, float g[8]);
void ridgeNoiseSse2(float x, float z, const HeightParams& p, float n[8]);
void bothRidgeNoiseSse2(float x, float z, float sx, float sz, const HeightParams& p,
                        float a[8], float b[8]);
int  applyRidgeSse2(float (*oct)[kRowPart], int len, const float* m, float sign,
                    const HeightParams& p, float* h);
int  baseAndMasksRowSse2(const float* n0, const float* n1, const float* n2, float* m1,
                         float* m2, int count, const HeightParams& p, float* base, float* out);
