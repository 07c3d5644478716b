// terrain/noise.cpp -- the lattice hash and the value noise built on it.
#include "terrain/noise.h"

#include <cmath>             // Required for: floorf()

// Largest 24-bit value: lattice values span 0..1 inclusive.
static const float kLatticeValueScale = 16777215.0f;

// 32-bit hash of lattice point (i, j); wraps on overflow by design.
uint32_t latticeHash(int32_t i, int32_t j)
{
    uint32_t h = (uint32_t)i * 374761393u + (uint32_t)j * 668265263u;
    h = h ^ (h >> 13);
    h = h * 1274126177u;
    return h ^ (h >> 16);
}

// Noise value at lattice point (i, j), 0..1.
float latticeValue(int32_t i, int32_t j)
{
    return (float)(latticeHash(i, j) & 0xFFFFFFu) / kLatticeValueScale;
}

// Smoothly interpolated lattice values at (x, z), 0..1.
float valnoise(float x, float z)
{
    float fx = floorf(x), fz = floorf(z);
    int32_t i = (int32_t)fx, j = (int32_t)fz;
    float tx = x - (float)i, tz = z - (float)j;
    float sx = tx * tx * (3.0f - 2.0f * tx);
    float sz = tz * tz * (3.0f - 2.0f * tz);
    float c00 = latticeValue(i, j);
    float c10 = latticeValue(i + 1, j);
    float c01 = latticeValue(i, j + 1);
    float c11 = latticeValue(i + 1, j + 1);
    float a = c00 + (c10 - c00) * sx;
    float b = c01 + (c11 - c01) * sx;
    return a + (b - a) * sz;
}
