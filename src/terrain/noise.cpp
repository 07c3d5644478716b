// terrain/noise.cpp -- the lattice hash and the value noise built on it.
//
// Plain form: valnoisePlain (terrain/noise_plain.cpp). valnoise is on every
// height query's path, so it avoids the two slow steps of its plain form:
// the floor is inline instead of a library call, and the four corner hashes
// share their first, linear sum (terrain/lattice.h).
#include "terrain/noise.h"

#include "render/processor.h" // Required for: g_lanes
#include "terrain/lattice.h"  // Required for: kHashX, kHashZ, hashMix(), latticeUnit(), latticeFloor()

// 32-bit hash of lattice point (i, j); wraps on overflow by design.
uint32_t latticeHash(int32_t i, int32_t j)
{
    return hashMix((uint32_t)i * kHashX + (uint32_t)j * kHashZ);
}

// Noise value at lattice point (i, j), 0..1.
float latticeValue(int32_t i, int32_t j)
{
    return latticeUnit(latticeHash(i, j));
}

// Smoothly interpolated lattice values at (x, z), 0..1.
float valnoise(float x, float z)
{
    int32_t i = latticeFloor(x), j = latticeFloor(z);
    float sx = fade(x - (float)i);
    float sz = fade(z - (float)j);
    uint32_t h00 = (uint32_t)i * kHashX + (uint32_t)j * kHashZ;
    float c00 = latticeUnit(hashMix(h00));
    float c10 = latticeUnit(hashMix(h00 + kHashX));
    float c01 = latticeUnit(hashMix(h00 + kHashZ));
    float c11 = latticeUnit(hashMix(h00 + kHashX + kHashZ));
    float a = c00 + (c10 - c00) * sx;
    float b = c01 + (c11 - c01) * sx;
    return a + (b - a) * sz;
}

// out[k] = valnoise(x[k], z[k]) for k < count.
void valnoisePoints(const float* x, const float* z, int count, float* out)
{
#ifdef MIRAZHUL_X86_LANES
    if (g_lanes >= 8) return valnoisePointsAvx2(x, z, count, out);
    if (g_lanes >= 4) return valnoisePointsSse2(x, z, count, out);
#endif
    for (int k = 0; k < count; k++) out[k] = valnoise(x[k], z[k]);
}
