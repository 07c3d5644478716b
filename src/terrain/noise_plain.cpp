// terrain/noise_plain.cpp -- value noise, written as it is defined.
//
// The lattice value of a point is its hash's low 24 bits divided by
// 16777215; the noise inside a cell blends the four corner values with the
// smoothstep t^2 (3 - 2t) of the fractions, first along x, then along z.
#include "terrain/noise.h"

#include <cmath>             // Required for: floorf()
#include <cstdint>           // Required for: int32_t, INT32_MIN

// The lattice index of v: floor toward minus infinity; INT32_MIN beyond
// the 32-bit range and for NaN.
static int32_t latticeIndexPlain(float v)
{
    float f = floorf(v);
    if (f >= -2147483648.0f && f < 2147483648.0f) return (int32_t)f;
    return INT32_MIN;
}

// Noise value at lattice point (i, j), 0..1, by division.
static float latticeValuePlain(int32_t i, int32_t j)
{
    return (float)(latticeHash(i, j) & 0xFFFFFFu) / 16777215.0f;
}

float valnoisePlain(float x, float z)
{
    int32_t i = latticeIndexPlain(x), j = latticeIndexPlain(z);
    float tx = x - (float)i, tz = z - (float)j;
    float sx = tx * tx * (3.0f - 2.0f * tx);
    float sz = tz * tz * (3.0f - 2.0f * tz);
    float c00 = latticeValuePlain(i, j);
    float c10 = latticeValuePlain(i + 1, j);
    float c01 = latticeValuePlain(i, j + 1);
    float c11 = latticeValuePlain(i + 1, j + 1);
    float a = c00 + (c10 - c00) * sx;
    float b = c01 + (c11 - c01) * sx;
    return a + (b - a) * sz;
}
