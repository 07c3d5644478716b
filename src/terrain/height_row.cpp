// terrain/height_row.cpp -- the height field a row of points at a time.
//
// Plain form: terrainHeightPlain at every point (terrain/height_plain.cpp).
// A terrain rebuild asks for the heights of whole rows of grid points that
// share one z. Each layer's noise is taken along the row at once
// (valnoiseRow shares the lattice values of the row's cells), the ridges
// only over the stretches of the row under a mask, and the crater loop only
// over the craters the caller found may reach the row. The loops over a
// row's points have four-lane twins (terrain/height_sse2.cpp) that do the
// leading groups of four.
#include "terrain/height.h"

#include "render/processor.h"     // Required for: g_lanes
#include "terrain/height_parts.h" // Required for: the layers' constants, the lane twins
#include "terrain/noise.h"        // Required for: valnoiseRow()

// The noise of one layer along a row: u = x * freq + du, v = z * freq + dv.
static void layerRow(const float* x, int count, float z, float freq, float du, float dv,
                     float* out)
{
    // Without an offset nothing is added: -0 + 0 would turn into +0. (Zeroed
    // so that the compiler can see nothing unset is ever read.)
    float u[kRowPart] = {};
    for (int k = 0; k < count; k++) u[k] = freq * x[k];
    if (du != 0.0f) for (int k = 0; k < count; k++) u[k] = u[k] + du;
    float v = freq * z;
    if (dv != 0.0f) v = v + dv;
    valnoiseRow(u, count, v, out);
}

// Applies one ridge to h[0..len) from its octave rows oct[o][0..len):
// where m > 0, raised (sign +1) or pressed down (sign -1, sunken depth).
static void applyRidge(float (*oct)[kRowPart], int len, const float* m, float sign,
                       const HeightParams& p, float* h)
{
    int k = 0;
#ifdef MIRAZHUL_X86_LANES
    if (g_lanes >= 4) k = applyRidgeSse2(oct, len, m, sign, p, h);
#endif
    for (; k < len; k++) {
        if (!(m[k] > 0.0f)) continue;
        float n[8] = {oct[0][k], oct[1][k], oct[2][k], oct[3][k], oct[4][k], oct[5][k], 0, 0};
        float rh = p.minH + p.spanH * ridgeFromOctaves(n, p.rough);
        if (sign > 0.0f) h[k] += rh * m[k];
        else h[k] -= rh * m[k] * kSunkDepth;
    }
}

// Points without a mask between two masked stretches that are computed
// anyway rather than starting a new stretch: a stretch costs six tables.
static const int kRidgeGap = 16;

// The ridge over points first..first + len - 1 of the row (see rangesRow).
static void ridgeStretch(const float* x, int len, float z, float dx, float dz, const float* m,
                         float sign, const HeightParams& p, float* h)
{
    float xs[kRowPart], oct[6][kRowPart];
    // The raised ridge adds no offset at all: -0 + 0 would turn into +0.
    for (int k = 0; k < len; k++) xs[k] = dx != 0.0f ? x[k] + dx : x[k];
    float zs = dz != 0.0f ? z + dz : z;
    for (int o = 0; o < 6; o++) {
        float u[kRowPart];
        for (int k = 0; k < len; k++) u[k] = xs[k] * p.ridgeFreq[o];
        valnoiseRow(u, len, zs * p.ridgeFreq[o], oct[o]);
    }
    applyRidge(oct, len, m, sign, p, h);
}

// h[k] of the points with mask m[k] > 0 raised (sign +1) or pressed down
// (sign -1, at the sunken depth) by the ridge at (x[k] + dx, z + dz). The
// ridge is computed only over the stretches of the row under the mask.
static void rangesRow(const float* x, int count, float z, float dx, float dz, const float* m,
                      float sign, const HeightParams& p, float* h)
{
    int k = 0;
    for (;;) {
        while (k < count && !(m[k] > 0.0f)) k++;
        if (k == count) return;
        int first = k, last = k, gap = 0;
        for (; k < count && gap <= kRidgeGap; k++) {
            if (m[k] > 0.0f) { last = k; gap = 0; }
            else gap++;
        }
        k = last + 1;
        ridgeStretch(x + first, last - first + 1, z, dx, dz, m + first, sign, p, h + first);
    }
}

// Base heights base[k] (and out[k]) and mask weights m1[k], m2[k] of
// count points from their noise values, in place.
static void baseAndMasksRow(const float* n0, const float* n1, const float* n2, float* m1,
                            float* m2, int count, const HeightParams& p, float* base, float* out)
{
    int k = 0;
#ifdef MIRAZHUL_X86_LANES
    if (g_lanes >= 4) k = baseAndMasksRowSse2(n0, n1, n2, m1, m2, count, p, base, out);
#endif
    for (; k < count; k++) {
        float n[4] = {n0[k], n1[k], n2[k], 0.0f};
        base[k] = baseFromOctaves(n);
        out[k] = base[k];
        m1[k] = maskWeight(p, m1[k]);
        m2[k] = maskWeight(p, m2[k]);
    }
}

// terrainHeightRow for at most kRowPart points.
static void terrainHeightPart(const float* x, int count, float z, const HeightParams& p,
                              const Crater* craters, int nCraters, float* out)
{
    float n0[kRowPart], n1[kRowPart], n2[kRowPart], base[kRowPart], m1[kRowPart], m2[kRowPart];
    layerRow(x, count, z, kBaseFreq, 0.0f, 0.0f, n0);
    layerRow(x, count, z, kBaseFreq * 2.0f, 0.0f, 0.0f, n1);
    layerRow(x, count, z, kBaseFreq * 4.0f, 0.0f, 0.0f, n2);
    layerRow(x, count, z, kMaskFreq, 0.0f, 0.0f, m1);
    layerRow(x, count, z, kMaskFreq, kSunkMaskDx, -kSunkMaskDz, m2);
    baseAndMasksRow(n0, n1, n2, m1, m2, count, p, base, out);
    rangesRow(x, count, z, 0.0f, 0.0f, m1, 1.0f, p, out);
    rangesRow(x, count, z, kSunkRidgeDx, -kSunkRidgeDz, m2, -1.0f, p, out);
    if (nCraters == 0) return;
    for (int k = 0; k < count; k++)
        out[k] = craterRelief(out[k], base[k], x[k], z, craters, nCraters);
}

// out[k] = the height at (x[k], z) under constants p with only the given
// craters, for a row of increasing x.
void terrainHeightRow(const float* x, int count, float z, const HeightParams& p,
                      const Crater* craters, int nCraters, float* out)
{
    for (int k = 0; k < count; k += kRowPart) {
        int run = count - k < kRowPart ? count - k : kRowPart;
        terrainHeightPart(x + k, run, z, p, craters, nCraters, out + k);
    }
}
