// terrain_reference.cpp -- the literal height field and terrain rebuild.
//
// Kept deliberately plain: every line follows the written arithmetic in its
// order, so that it stays obviously right while the fast forms change.
#include "terrain_reference.h"

#include <cmath>             // Required for: floorf(), fabsf(), fmaxf(), sqrtf(), expf()
#include <cstdint>           // Required for: int32_t, uint32_t
#include <vector>            // Required for: std::vector

#include "app/camera.h"      // Required for: camPos
#include "app/settings.h"    // Required for: S, g_viewRadius
#include "render/batch.h"    // Required for: LineBatch, batchSegment()
#include "render/vecmath.h"  // Required for: hsv2rgb()
#include "terrain/height.h"  // Required for: g_craters, g_nCraters
#include "terrain/mesh.h"    // Required for: terrainLayout()
#include "terrain/noise.h"   // Required for: latticeHash()

// x limited to lo..hi.
static float clampRef(float x, float lo, float hi)
{
    return x < lo ? lo : (x > hi ? hi : x);
}

// Hermite step from e0 to e1 (e1 < e0 gives a falling step).
static float smoothstepRef(float e0, float e1, float v)
{
    float t = clampRef((v - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// Noise value at lattice point (i, j), 0..1, by division.
static float latticeValueRef(int32_t i, int32_t j)
{
    return (float)(latticeHash(i, j) & 0xFFFFFFu) / 16777215.0f;
}

// Smoothly interpolated lattice values at (x, z), 0..1.
float valnoiseScalar(float x, float z)
{
    float fx = floorf(x), fz = floorf(z);
    int32_t i = (int32_t)fx, j = (int32_t)fz;
    float tx = x - (float)i, tz = z - (float)j;
    float sx = tx * tx * (3.0f - 2.0f * tx);
    float sz = tz * tz * (3.0f - 2.0f * tz);
    float c00 = latticeValueRef(i, j);
    float c10 = latticeValueRef(i + 1, j);
    float c01 = latticeValueRef(i, j + 1);
    float c11 = latticeValueRef(i + 1, j + 1);
    float a = c00 + (c10 - c00) * sx;
    float b = c01 + (c11 - c01) * sx;
    return a + (b - a) * sz;
}

// Ridged six-octave profile of the ranges at world (x, z), 0..1.
float rangeRidgeScalar(float x, float z)
{
    float freq = (26.0f / fmaxf(S.mountainMaxH, 1.0f)) * 0.05f;
    float amp = 0.5f, weight = 1.0f, sum = 0.0f, ampSum = 0.0f, r0 = 0.0f;
    for (int o = 0; o < 6; o++) {
        float n = valnoiseScalar(x * freq, z * freq);
        float r = 1.0f - fabsf(2.0f * n - 1.0f);
        r = r * r;
        if (o == 0) r0 = r;
        float signal = r * weight;
        weight = clampRef(2.5f * signal, 0.0f, 1.0f);
        sum += signal * amp;
        ampSum += amp;
        amp *= 0.5f;
        freq *= 2.0f;
    }
    float v = clampRef(sum / ampSum, 0.0f, 1.0f);
    float p = clampRef((r0 - 0.25f) * 3.2f, 0.0f, 1.0f);
    return p + (v - p) * S.mountainRough;
}

// Ground height at world (x, z), craters included.
float terrainHeightScalar(float x, float z)
{
    float sum = 0.0f, freq = 0.02f, amp = 0.5f;
    for (int k = 0; k < 3; k++) {
        sum += amp * valnoiseScalar(freq * x, freq * z);
        freq *= 2.0f;
        amp *= 0.5f;
    }
    float base = (sum / 0.875f - 0.5f) * 2.0f;
    float lo = clampRef(0.8f - 0.11f * S.mountainFreq, 0.35f, 0.86f);
    float hi = lo + 0.1f;
    float h = base;

    float m1 = smoothstepRef(lo, hi, valnoiseScalar(0.006f * x, 0.006f * z));
    if (m1 > 0.0f)
        h += (S.mountainMinH + (S.mountainMaxH - S.mountainMinH) * rangeRidgeScalar(x, z)) * m1;
    float m2 = smoothstepRef(lo, hi, valnoiseScalar(0.006f * x + 19.3f, 0.006f * z - 23.1f));
    if (m2 > 0.0f)
        h -= (S.mountainMinH + (S.mountainMaxH - S.mountainMinH) *
              rangeRidgeScalar(x + 57.0f, z - 91.0f)) * m2 * 0.85f;

    float flat = 0.0f, dig = 0.0f;
    for (int n = 0; n < g_nCraters; n++) {
        const Crater& c = g_craters[n];
        float dx = x - c.x, dz = z - c.z;
        float d2 = dx * dx + dz * dz;
        if (d2 >= c.radius * c.radius) continue;
        float d = sqrtf(d2);
        flat = fmaxf(flat, smoothstepRef(c.radius, 0.65f * c.radius, d));
        float bowl = smoothstepRef(c.bowlRadius, 0.55f * c.bowlRadius, d);
        float u = (d - c.bowlRadius) / (0.25f * c.bowlRadius);
        float rim = expf(-(u * u));
        dig += -bowl * c.depth + 0.35f * c.depth * rim;
    }
    if (flat > 0.0f) h = h + (base - h) * flat;
    return h + dig;
}

// Empties b and writes the mesh around camPos into it, point by point.
void rebuildTerrainMeshScalar(LineBatch* b)
{
    static std::vector<float> hgt, cr, cg, cb;
    b->count = 0;
    TerrainLayout L = terrainLayout(camPos.x, camPos.z);
    int n = L.n;
    hgt.resize((size_t)n * n); cr.resize(hgt.size()); cg.resize(hgt.size()); cb.resize(hgt.size());
    for (int j = 0; j < n; j++) {
        for (int i = 0; i < n; i++) {
            int k = j * n + i;
            float x = L.x0 + (float)i * L.a, z = L.z0 + (float)j * L.a;
            float h = terrainHeightScalar(x, z);
            hgt[k] = h;
            float rel = clampRef(h / fmaxf(S.mountainMaxH, 1.0f), 0.0f, 1.0f);
            Rgb c = hsv2rgb(S.terrainHue, 0.55f, 0.3f + 0.55f * rel);
            cr[k] = c.r; cg[k] = c.g; cb[k] = c.b;
        }
    }
    for (int j = 0; j < n; j++) {
        for (int i = 0; i < n; i++) {
            int k = j * n + i;
            float x = L.x0 + (float)i * L.a, z = L.z0 + (float)j * L.a;
            float dx = x - camPos.x, dz = z - camPos.z;
            if (dx * dx + dz * dz > L.cullR * L.cullR) continue;
            Vec3 p = {x, hgt[k], z};
            Rgb pc = {cr[k], cg[k], cb[k]};
            if (i < n - 1 &&
                !batchSegment(b, p, pc, {x + L.a, hgt[k + 1], z}, {cr[k + 1], cg[k + 1], cb[k + 1]}))
                return;
            if (j < n - 1 &&
                !batchSegment(b, p, pc, {x, hgt[k + n], z + L.a}, {cr[k + n], cg[k + n], cb[k + n]}))
                return;
        }
    }
}
