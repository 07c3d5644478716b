// terrain/noise.cpp -- the lattice hash and the value noise built on it.
//
// valnoise is on every height query's path, so it avoids the two slow
// steps of its plain form: the floor is inline instead of a library call,
// and the four corner hashes share their first, linear sum. Both are exact;
// see terrain/noise_simd.h for why.
#include "terrain/noise.h"

#include <cstdint>           // Required for: INT32_MIN

#include "terrain/noise_simd.h"  // Required for: kHashX, kHashZ, kHashMix, latticeUnit()

// Whether this processor and its system run AVX2 code.
static bool cpuHasAvx2()
{
    __builtin_cpu_init();   // may run before the library's own initialiser
    return __builtin_cpu_supports("avx2");
}

bool g_noiseWide = cpuHasAvx2();

// The hash's mixing steps after the linear first sum h.
static inline uint32_t hashMix(uint32_t h)
{
    h = h ^ (h >> 13);
    h = h * kHashMix;
    return h ^ (h >> 16);
}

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

// floor(v) as an integer; INT32_MIN beyond +-2^31 and for NaN, as x86's
// own conversion of such a value gives.
static inline int32_t latticeFloor(float v)
{
    if (!(v > -2147483648.0f && v < 2147483648.0f)) return INT32_MIN;
    int32_t i = (int32_t)v;
    return (float)i > v ? i - 1 : i;
}

// Smoothly interpolated lattice values at (x, z), 0..1.
float valnoise(float x, float z)
{
    int32_t i = latticeFloor(x), j = latticeFloor(z);
    float tx = x - (float)i, tz = z - (float)j;
    float sx = tx * tx * (3.0f - 2.0f * tx);
    float sz = tz * tz * (3.0f - 2.0f * tz);
    uint32_t h00 = (uint32_t)i * kHashX + (uint32_t)j * kHashZ;
    float c00 = latticeUnit(hashMix(h00));
    float c10 = latticeUnit(hashMix(h00 + kHashX));
    float c01 = latticeUnit(hashMix(h00 + kHashZ));
    float c11 = latticeUnit(hashMix(h00 + kHashX + kHashZ));
    float a = c00 + (c10 - c00) * sx;
    float b = c01 + (c11 - c01) * sx;
    return a + (b - a) * sz;
}
