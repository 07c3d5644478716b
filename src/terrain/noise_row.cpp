// terrain/noise_row.cpp -- value noise along a row of points.
//
// Plain form: valnoisePlain at every point (terrain/noise_plain.cpp).
// A terrain rebuild asks for the noise of many points that share one z and
// march along x. Along such a row the z cell, its fraction and its fade are
// the same for every point, and at the ground's low frequencies dozens of
// points share each cell: so the lattice values of the row's two lattice
// lines are hashed once into a table, and each point only looks up its four
// corners and interpolates. Rows that cross more cells than they hold
// points (the ridges' top octaves at long render distances) hash per point
// instead. This is the portable form; its lane twins are in
// terrain/noise_sse2.cpp and terrain/noise_avx2.cpp.
#include "terrain/noise.h"

#include <cstdint>               // Required for: int32_t, int64_t

#include "render/processor.h" // Required for: g_lanes
#include "terrain/lattice.h"  // Required for: kHashX, kHashZ, hashMix(), latticeUnit(), latticeFloor(), fade()

// Longest run of points one table takes.
static const int kRowChunk = 256;
// A table wider than this many cells per point costs more than hashing.
static const int kMaxCellsPerPoint = 2;
static const int kMaxTable = kMaxCellsPerPoint * kRowChunk + 2;

// Lattice values of cells i0 .. i0 + cells - 1 on lattice line j into t.
static void latticeLine(int32_t i0, int32_t j, int cells, float* t)
{
    uint32_t h = (uint32_t)i0 * kHashX + (uint32_t)j * kHashZ;
    for (int s = 0; s < cells; s++, h += kHashX) t[s] = latticeUnit(hashMix(h));
}

// One point of a tabled row, or valnoise itself when its cell is off the
// table (only a NaN among the u breaks their order).
static inline float tabledPoint(const float* line0, const float* line1, int32_t i0,
                                int64_t cells, float u, float v, float sz)
{
    int32_t i = latticeFloor(u);
    int64_t s = (int64_t)i - i0;
    if (s < 0 || s >= cells) return valnoise(u, v);
    float sx = fade(u - (float)i);
    float a = line0[s] + (line0[s + 1] - line0[s]) * sx;
    float b = line1[s] + (line1[s + 1] - line1[s]) * sx;
    return a + (b - a) * sz;
}

// out[k] = valnoise(u[k], v) for count <= kRowChunk non-decreasing u.
static void tabledRow(const float* u, int count, float v, float* out)
{
    int32_t i0 = latticeFloor(u[0]), iLast = latticeFloor(u[count - 1]);
    int64_t cells = (int64_t)iLast - i0 + 1;
    if (!(cells > 0 && cells <= (int64_t)kMaxCellsPerPoint * count + 2)) {
        for (int k = 0; k < count; k++) out[k] = valnoise(u[k], v);
        return;
    }
    int32_t j = latticeFloor(v);
    float sz = fade(v - (float)j);
    float line0[kMaxTable + 1], line1[kMaxTable + 1];
    latticeLine(i0, j, (int)cells + 1, line0);
    latticeLine(i0, j + 1, (int)cells + 1, line1);
    for (int k = 0; k < count; k++) out[k] = tabledPoint(line0, line1, i0, cells, u[k], v, sz);
}

// out[k] = valnoise(u[k], v) for every k; u must not decrease.
void valnoiseRow(const float* u, int count, float v, float* out)
{
#ifdef MIRAZHUL_X86_LANES
    if (g_lanes >= 8) return valnoiseRowAvx2(u, count, v, out);
    if (g_lanes >= 4) return valnoiseRowSse2(u, count, v, out);
#endif
    for (int k = 0; k < count; k += kRowChunk) {
        int run = count - k < kRowChunk ? count - k : kRowChunk;
        tabledRow(u + k, run, v, out + k);
    }
}
