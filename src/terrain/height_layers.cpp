// terrain/height_layers.cpp -- the layers of the height field above the
// base: the ranges' ridges and the craters (see terrain/height.cpp).
//
// Plain form: rangeRidgePlain (terrain/height_plain.cpp). The ridge's six
// octaves are looked up four lanes at a time where the processor has them;
// the crater loop is the one the plain form calls too.
#include "terrain/height_parts.h"

#include <cmath>             // Required for: fabsf(), fmaxf(), sqrtf(), expf()

#include "render/processor.h" // Required for: g_lanes
#include "terrain/noise.h"    // Required for: valnoise()

// The ridge value 0..1 from its six octave noise values.
float ridgeFromOctaves(const float n[8], float rough)
{
    float amp = 0.5f, weight = 1.0f, sum = 0.0f, ampSum = 0.0f, r0 = 0.0f;
    for (int o = 0; o < 6; o++) {
        float r = 1.0f - fabsf(2.0f * n[o] - 1.0f);
        r = r * r;
        if (o == 0) r0 = r;
        float signal = r * weight;
        weight = clampLowFirst(kRidgeWeightGain * signal, 0.0f, 1.0f);
        sum += signal * amp;
        ampSum += amp;
        amp *= 0.5f;
    }
    float v = clampLowFirst(sum / ampSum, 0.0f, 1.0f);
    float pr = clampLowFirst((r0 - 0.25f) * 3.2f, 0.0f, 1.0f);
    return pr + (v - pr) * rough;
}

// h with the given craters applied, in list order; base is the height
// without ranges.
float craterRelief(float h, float base, float x, float z, const Crater* craters, int count)
{
    float flat = 0.0f, dig = 0.0f;
    for (int n = 0; n < count; n++) {
        const Crater& c = craters[n];
        float dx = x - c.x, dz = z - c.z;
        float d2 = dx * dx + dz * dz;
        if (d2 >= c.radius * c.radius) continue;
        float d = sqrtf(d2);
        flat = fmaxf(flat, heightStep(c.radius, 0.65f * c.radius, d));
        float bowl = heightStep(c.bowlRadius, 0.55f * c.bowlRadius, d);
        float u = (d - c.bowlRadius) / (0.25f * c.bowlRadius);
        float rim = expf(-(u * u));
        dig += -bowl * c.depth + 0.35f * c.depth * rim;
    }
    // The strongest crater pulls raised and sunken ranges back to the base.
    if (flat > 0.0f) h = h + (base - h) * flat;
    return h + dig;
}

// Octave noise values n[0..5] of the ridge at (x, z).
static void ridgeNoise(float x, float z, const HeightParams& p, float n[8])
{
#ifdef MIRAZHUL_X86_LANES
    if (g_lanes >= 4) return ridgeNoiseSse2(x, z, p, n);
#endif
    for (int o = 0; o < 6; o++) n[o] = valnoise(x * p.ridgeFreq[o], z * p.ridgeFreq[o]);
}

// Octave noise values of both ridges: the raised one at (x, z) into a[0..5],
// the sunken one at (sx, sz) into b[0..5].
static void bothRidgeNoise(float x, float z, float sx, float sz, const HeightParams& p,
                           float a[8], float b[8])
{
#ifdef MIRAZHUL_X86_LANES
    if (g_lanes >= 4) return bothRidgeNoiseSse2(x, z, sx, sz, p, a, b);
#endif
    ridgeNoise(x, z, p, a);
    ridgeNoise(sx, sz, p, b);
}

// Ridged six-octave profile of the ranges at world (x, z), 0..1.
float rangeRidge(float x, float z)
{
    HeightParams p = heightParams();
    float n[8];
    ridgeNoise(x, z, p, n);
    return ridgeFromOctaves(n, p.rough);
}

// h with the raised (mask m1) and sunken (mask m2) ranges applied.
float withRanges(float h, float x, float z, float m1, float m2, const HeightParams& p)
{
    float sx = x + kSunkRidgeDx, sz = z - kSunkRidgeDz;
    float a[8], b[8];
    if (m1 > 0.0f && m2 > 0.0f) bothRidgeNoise(x, z, sx, sz, p, a, b);
    else if (m1 > 0.0f) ridgeNoise(x, z, p, a);
    else if (m2 > 0.0f) ridgeNoise(sx, sz, p, b);
    if (m1 > 0.0f) h += (p.minH + p.spanH * ridgeFromOctaves(a, p.rough)) * m1;
    if (m2 > 0.0f) h -= (p.minH + p.spanH * ridgeFromOctaves(b, p.rough)) * m2 * kSunkDepth;
    return h;
}
