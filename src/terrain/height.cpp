// terrain/height.cpp -- the layered height field and the crater list.
//
// Every subsystem and every run must see the same ground, so the arithmetic
// below is single precision with each operation in a fixed order; do not
// regroup or fuse it.
#include "terrain/height.h"

#include <cmath>             // Required for: fabsf(), fmaxf(), sqrtf(), expf()
#include <cstdint>           // Required for: uint64_t
#include <cstdlib>           // Required for: realloc()

#include "app/lifecycle.h"   // Required for: dieOutOfMemory()
#include "app/settings.h"    // Required for: S
#include "terrain/noise.h"   // Required for: valnoise()

Crater* g_craters = nullptr;
int     g_nCraters = 0;
int     g_craterCap = 0;
// Tens of millions of craters, far more than a run can drop: the budget only
// turns a runaway list into a clean exit.
unsigned long long g_craterBudget = 1ull << 30;

static const int   kBaseOctaves = 3;
static const float kBaseFreq = 0.02f;         // doubles per octave
static const float kBaseAmpSum = 0.875f;      // 0.5 + 0.25 + 0.125
static const float kMaskFreq = 0.006f;
static const float kMaskWidth = 0.1f;
static const float kSunkMaskDx = 19.3f, kSunkMaskDz = -23.1f;  // noise space
static const float kSunkRidgeDx = 57.0f, kSunkRidgeDz = -91.0f;  // world units
static const float kSunkDepth = 0.85f;
static const int   kRidgeOctaves = 6;
static const float kRidgeWeightGain = 2.5f;
static const int   kFirstCraterCap = 32;

// x limited to lo..hi.
static float clampf(float x, float lo, float hi)
{
    return x < lo ? lo : (x > hi ? hi : x);
}

// Hermite step from e0 to e1 (e1 < e0 gives a falling step).
static float smoothstep(float e0, float e1, float v)
{
    float t = clampf((v - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// Ridged six-octave profile of the ranges at world (x, z), 0..1.
float rangeRidge(float x, float z)
{
    // Taller ranges are also broader.
    float freq = (26.0f / fmaxf(S.mountainMaxH, 1.0f)) * 0.05f;
    float amp = 0.5f, weight = 1.0f, sum = 0.0f, ampSum = 0.0f, r0 = 0.0f;
    for (int o = 0; o < kRidgeOctaves; o++) {
        float n = valnoise(x * freq, z * freq);
        float r = 1.0f - fabsf(2.0f * n - 1.0f);
        r = r * r;
        if (o == 0) r0 = r;
        float signal = r * weight;
        weight = clampf(kRidgeWeightGain * signal, 0.0f, 1.0f);
        sum += signal * amp;
        ampSum += amp;
        amp *= 0.5f;
        freq *= 2.0f;
    }
    float v = clampf(sum / ampSum, 0.0f, 1.0f);
    float p = clampf((r0 - 0.25f) * 3.2f, 0.0f, 1.0f);
    return p + (v - p) * S.mountainRough;
}

// Gentle three-octave ground, -1..1.
static float baseHeight(float x, float z)
{
    float sum = 0.0f, freq = kBaseFreq, amp = 0.5f;
    for (int k = 0; k < kBaseOctaves; k++) {
        sum += amp * valnoise(freq * x, freq * z);
        freq *= 2.0f;
        amp *= 0.5f;
    }
    return (sum / kBaseAmpSum - 0.5f) * 2.0f;
}

// Height of a range whose ridge value is ridge.
static float rangeHeight(float ridge)
{
    return S.mountainMinH + (S.mountainMaxH - S.mountainMinH) * ridge;
}

// Ground height at world (x, z), craters included.
float terrainHeight(float x, float z)
{
    float base = baseHeight(x, z);
    // More frequent ranges lower the mask threshold.
    float lo = clampf(0.8f - 0.11f * S.mountainFreq, 0.35f, 0.86f);
    float hi = lo + kMaskWidth;
    float h = base;

    float m1 = smoothstep(lo, hi, valnoise(kMaskFreq * x, kMaskFreq * z));
    if (m1 > 0.0f) h += rangeHeight(rangeRidge(x, z)) * m1;
    float m2 = smoothstep(lo, hi, valnoise(kMaskFreq * x + kSunkMaskDx,
                                           kMaskFreq * z + kSunkMaskDz));
    if (m2 > 0.0f)
        h -= rangeHeight(rangeRidge(x + kSunkRidgeDx, z + kSunkRidgeDz)) * m2 * kSunkDepth;

    float flat = 0.0f, dig = 0.0f;
    for (int n = 0; n < g_nCraters; n++) {
        const Crater& c = g_craters[n];
        float dx = x - c.x, dz = z - c.z;
        float d2 = dx * dx + dz * dz;
        if (d2 >= c.radius * c.radius) continue;
        float d = sqrtf(d2);
        flat = fmaxf(flat, smoothstep(c.radius, 0.65f * c.radius, d));
        float bowl = smoothstep(c.bowlRadius, 0.55f * c.bowlRadius, d);
        float u = (d - c.bowlRadius) / (0.25f * c.bowlRadius);
        float rim = expf(-(u * u));
        dig += -bowl * c.depth + 0.35f * c.depth * rim;
    }
    // The strongest crater pulls raised and sunken ranges back to the base.
    if (flat > 0.0f) h = h + (base - h) * flat;
    return h + dig;
}

// Appends c to the crater list, growing it 32, 64, 128, ...
void addCrater(Crater c)
{
    if (g_nCraters == g_craterCap) {
        uint64_t newCap = g_craterCap == 0 ? (uint64_t)kFirstCraterCap
                                           : (uint64_t)g_craterCap * 2;
        uint64_t bytes = newCap * sizeof(Crater);
        if (newCap > INT32_MAX || bytes > g_craterBudget)
            dieOutOfMemory("crater list");
        Crater* grown = (Crater*)realloc(g_craters, (size_t)bytes);
        if (!grown) dieOutOfMemory("crater list");
        g_craters = grown;
        g_craterCap = (int)newCap;
    }
    g_craters[g_nCraters] = c;
    g_nCraters++;
}
