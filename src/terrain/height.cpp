// terrain/height.cpp -- the layered height field and the crater list.
//
// The ground at (x, z) is built in four layers:
//   the base       three octaves of value noise (frequency 0.02, doubling;
//                  amplitudes 0.5, 0.25, 0.125), rescaled to -1..1
//   raised ranges  where a low-frequency mask (0.006) rises past its
//                  threshold, a six-octave ridge is added, from
//                  mountainMinH at ridge 0 to mountainMaxH at ridge 1
//   sunken ranges  a second mask, shifted in noise space, presses an
//                  independent ridge (shifted in world space) down at 0.85
//                  of that height
//   craters        each one near enough flattens the ranges back to the
//                  base and digs a bowl with a raised rim
// Its plain form, the same arithmetic written out once, is
// terrainHeightPlain (terrain/height_plain.cpp); this file and
// terrain/height_row.cpp give its bits faster (docs/ARCHITECTURE.md).
//
// A single query takes its five noise values (base octaves and masks) at
// once, from the lattice cells of the last query where it can, and its
// ridges only under a mask; the settings' derived constants are worked out
// again only when the settings change.
#include "terrain/height.h"

#include <cmath>             // Required for: fabs(), fmaxf()
#include <cstdint>           // Required for: uint32_t, uint64_t
#include <cstdlib>           // Required for: realloc()
#include <cstring>           // Required for: memcpy(), memcmp()

#include "state/runstate.h"       // Required for: dieOutOfMemory()
#include "state/settings.h"       // Required for: S
#include "render/processor.h"     // Required for: g_lanes
#include "terrain/height_parts.h" // Required for: the layers' constants, the lane twins
#include "terrain/lattice.h"      // Required for: hashMix(), latticeUnit(), latticeFloor(), fade()
#include "terrain/noise.h"        // Required for: valnoise()

Crater* g_craters = nullptr;
int     g_nCraters = 0;
int     g_craterCap = 0;
// Tens of millions of craters, far more than a run can drop: a runaway list
// ends in a clean exit instead of exhausting memory; a lower budget makes
// that limit reachable.
unsigned long long g_craterBudget = 1ull << 30;

static const int kFirstCraterCap = 32;

// The settings' derived constants, read from S now.
HeightParams heightParams()
{
    HeightParams p;
    // More frequent ranges lower the mask threshold.
    p.lo = clampLowFirst(0.8f - 0.11f * S.mountainFreq, 0.35f, 0.86f);
    p.hi = p.lo + kMaskWidth;
    // Taller ranges are also broader.
    p.ridgeFreq[0] = (26.0f / fmaxf(S.mountainMaxH, 1.0f)) * 0.05f;
    for (int o = 1; o < 8; o++) p.ridgeFreq[o] = p.ridgeFreq[o - 1] * 2.0f;
    p.rough = S.mountainRough;
    p.minH = S.mountainMinH;
    p.spanH = S.mountainMaxH - S.mountainMinH;
    return p;
}

// The corners of the lattice cell (i, j) one lookup of a query used last.
struct KeptCell {
    int32_t i, j;
    float c00, c10, c01, c11;
    bool valid;
};

// valnoise(x, z), taking the corners from k when (x, z) lies in the same
// cell as last time and keeping the new ones in k otherwise. The same bits.
static inline float valnoiseKept(float x, float z, KeptCell& k)
{
    int32_t i = latticeFloor(x), j = latticeFloor(z);
    if (!k.valid || i != k.i || j != k.j) {
        uint32_t h00 = (uint32_t)i * kHashX + (uint32_t)j * kHashZ;
        k = {i, j, latticeUnit(hashMix(h00)), latticeUnit(hashMix(h00 + kHashX)),
             latticeUnit(hashMix(h00 + kHashZ)), latticeUnit(hashMix(h00 + kHashX + kHashZ)),
             true};
    }
    float sx = fade(x - (float)i), sz = fade(z - (float)j);
    float a = k.c00 + (k.c10 - k.c00) * sx;
    float b = k.c01 + (k.c11 - k.c01) * sx;
    return a + (b - a) * sz;
}

// The cells of this thread's last query. Queries come in runs close
// together (the camera and the gauge at one spot, cactus feet along a row),
// and the finest layer's cells are 12.5 units wide, so most queries find
// every cell here and skip the hashing.
static thread_local KeptCell t_queryCells[5];

// The five noise values of the query at (x, z), the base octaves in
// g[0..2], the raised ranges' mask in g[3], the sunken ranges' in g[4], from
// the kept cells where it can.
static void queryNoiseKept(float x, float z, float g[8])
{
    g[0] = valnoiseKept(kBaseFreq * x, kBaseFreq * z, t_queryCells[0]);
    g[1] = valnoiseKept(kBaseFreq * 2.0f * x, kBaseFreq * 2.0f * z, t_queryCells[1]);
    g[2] = valnoiseKept(kBaseFreq * 4.0f * x, kBaseFreq * 4.0f * z, t_queryCells[2]);
    g[3] = valnoiseKept(kMaskFreq * x, kMaskFreq * z, t_queryCells[3]);
    g[4] = valnoiseKept(kMaskFreq * x + kSunkMaskDx, kMaskFreq * z - kSunkMaskDz,
                        t_queryCells[4]);
}

// The height at (x, z) under constants p and the given craters, its noise
// looked up four lanes at a time or one by one. Out of line, so that its
// frame stays out of terrainHeight's on the eight-lane path.
__attribute__((noinline)) static float heightAt(float x, float z, const HeightParams& p, const Crater* craters, int count)
{
    float g[8];
#ifdef MIRAZHUL_X86_LANES
    if (g_lanes >= 4) queryNoiseSse2(x, z, g);
    else
#endif
    queryNoiseKept(x, z, g);
    return heightFromNoise(x, z, g, p, craters, count);
}

// Bit pattern of a setting, so that any change, to or from NaN too, is seen.
static uint32_t settingBits(float f)
{
    uint32_t u;
    memcpy(&u, &f, sizeof u);
    return u;
}

// heightParams() for the current S, worked out again only when one of the
// four settings it comes from has changed: a single query would otherwise
// spend a division and a library call on constants that rarely move. Each
// thread keeps its own copy, so builders on several cores never share it.
static const HeightParams& currentHeightParams()
{
    static thread_local HeightParams p;
    static thread_local uint32_t key[4];
    static thread_local bool have = false;
    uint32_t now[4] = {settingBits(S.mountainFreq), settingBits(S.mountainRough),
                       settingBits(S.mountainMinH), settingBits(S.mountainMaxH)};
    if (__builtin_expect(!have || memcmp(now, key, sizeof now) != 0, 0)) {
        p = heightParams();
        memcpy(key, now, sizeof now);
        have = true;
    }
    return p;
}

// Ground height at world (x, z), craters included. The eight-lane query is
// a whole function of its own, its noise and its layers in one frame.
float terrainHeight(float x, float z)
{
    const HeightParams& p = currentHeightParams();
#ifdef MIRAZHUL_X86_LANES
    if (g_lanes >= 8) return terrainHeightAvx2(x, z, p, g_craters, g_nCraters);
#endif
    return heightAt(x, z, p, g_craters, g_nCraters);
}

// True unless crater c certainly leaves every point of the box untouched:
// its disc, widened for the rounding of the height's own distance test,
// misses the box. Anything not a number is kept.
static bool craterMayReach(const Crater& c, float xMin, float xMax, float zMin, float zMax)
{
    double gx = c.x < xMin ? (double)xMin - c.x : (c.x > xMax ? (double)c.x - xMax : 0.0);
    double gz = c.z < zMin ? (double)zMin - c.z : (c.z > zMax ? (double)c.z - zMax : 0.0);
    double span = fabs((double)xMin) + fabs((double)xMax) + fabs((double)zMin) +
                  fabs((double)zMax) + fabs((double)c.x) + fabs((double)c.z);
    double reach = fabs((double)c.radius) * 1.001 + 1e-5 * span + 1e-3;
    return !(gx * gx + gz * gz > reach * reach);
}

// The craters of in[0..count) that may reach the box, in list order, into
// out; returns how many.
int cratersNear(const Crater* in, int count, float xMin, float xMax,
                float zMin, float zMax, Crater* out)
{
    int kept = 0;
    for (int n = 0; n < count; n++)
        if (craterMayReach(in[n], xMin, xMax, zMin, zMax)) out[kept++] = in[n];
    return kept;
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
