// terrain/height_parts.h -- what the files of the height field share
// (internal to terrain/).
//
// The model and the single query are terrain/height.cpp, the layers above
// the base terrain/height_layers.cpp; terrain/height_row.cpp takes the
// model a row at a time; terrain/height_sse2.cpp and terrain/height_avx2.cpp
// hold the lane twins of their inner loops, each giving the same floats as
// the loop it stands for. Calls go one way only: the query and the rows to
// the lane twins and the layers, the eight-lane query to the layers, the
// layers to the four-lane ridge noise.
//
//   heightStep(e0, e1, v)  Hermite step from e0 to e1 (e1 < e0 falls)
//   maskWeight(p, v)       a range mask's weight from its noise value v:
//                          exactly 0 at once where v is not above p.lo
//   baseFromOctaves(n)     the base height -1..1 from its three octaves'
//   heightFromNoise(x, z, g, p, craters, count)
//                          the height from the query's five noise values
//                          g[0..4] (the base octaves, the raised and the
//                          sunken ranges' masks)
//   ridgeFromOctaves(n, rough)
//                          the ridge value 0..1 from its six octaves' noise
//   withRanges(h, x, z, m1, m2, p)
//                          h with the raised (mask m1) and sunken (mask m2)
//                          ranges applied
//   craterRelief(h, base, x, z, craters, count)
//                          h with the given craters applied (the one crater
//                          loop, which the plain form calls too)
//
// Lane twins, x86-64 builds only:
//   queryNoiseSse2(x, z, g)  the five noise values of one height query
//   terrainHeightAvx2(x, z, p, craters, count)
//                          the whole query, its five lookups in one pass of
//                          eight lanes, keeping the last query's cells for
//                          the next one nearby
//   ridgeNoiseSse2(x, z, p, n)    the six octave noise values of a ridge
//   bothRidgeNoiseSse2(x, z, sx, sz, p, a, b)
//                          those of both ridges, in three passes of four
//   applyRidgeSse2(...), baseAndMasksRowSse2(...)
//                          the row loops of terrain/height_row.cpp, four
//                          points at a time; each returns how many leading
//                          points it did (a multiple of four), the caller
//                          does the rest
#pragma once
#include "render/vecmath.h"  // Required for: clampLowFirst()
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

float ridgeFromOctaves(const float n[8], float rough);
float withRanges(float h, float x, float z, float m1, float m2, const HeightParams& p);
float craterRelief(float h, float base, float x, float z, const Crater* craters, int count);

static inline float heightStep(float e0, float e1, float v)
{
    float t = clampLowFirst((v - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

static inline float maskWeight(const HeightParams& p, float v)
{
    if (v <= p.lo) return 0.0f;
    return heightStep(p.lo, p.hi, v);
}

static inline float baseFromOctaves(const float n[4])
{
    float sum = 0.0f;
    sum += 0.5f * n[0];
    sum += 0.25f * n[1];
    sum += 0.125f * n[2];
    return (sum / kBaseAmpSum - 0.5f) * 2.0f;
}

static inline float heightFromNoise(float x, float z, const float g[8], const HeightParams& p,
                                    const Crater* craters, int count)
{
    float base = baseFromOctaves(g);
    float m1 = maskWeight(p, g[3]);
    float m2 = maskWeight(p, g[4]);
    float h = base;
    if (m1 > 0.0f || m2 > 0.0f) h = withRanges(h, x, z, m1, m2, p);
    if (count == 0) return h;  // flat and dig would both stay 0
    return craterRelief(h, base, x, z, craters, count);
}

void  queryNoiseSse2(float x, float z, float g[8]);
float terrainHeightAvx2(float x, float z, const HeightParams& p, const Crater* craters,
                        int count);
void ridgeNoiseSse2(float x, float z, const HeightParams& p, float n[8]);
void bothRidgeNoiseSse2(float x, float z, float sx, float sz, const HeightParams& p,
                        float a[8], float b[8]);
int  applyRidgeSse2(float (*oct)[kRowPart], int len, const float* m, float sign,
                    const HeightParams& p, float* h);
int  baseAndMasksRowSse2(const float* n0, const float* n1, const float* n2, float* m1,
                         float* m2, int count, const HeightParams& p, float* base, float* out);
