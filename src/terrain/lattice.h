// terrain/lattice.h -- the pieces of the hash and the noise that every form
// of them shares (internal to terrain/).
//
// latticeHash(i, j) is hashMix(i kHashX + j kHashZ): a linear first sum,
// then the mixing steps. The corner one step in x adds kHashX to that sum,
// one step in z adds kHashZ, so the four corners of a cell share it.
//
//   hashMix(h)        the mixing steps after the first sum h
//   latticeUnit(h)    the noise value 0..1 of a mixed hash: its low 24 bits
//                     q divided by 16777215, in closed form. The quotient is
//                     q 2^-24 (1 + 2^-24 + 2^-48 + ...), whose tail beyond
//                     q 2^-24 always lies strictly between half an ulp and
//                     one ulp of it, so the rounded quotient is the float
//                     q 2^-24 (exact, an exponent shift) one ulp up; 0 stays
//                     0 (tests check every 24-bit value)
//   latticeFloor(v)   floor(v) as an integer, rounding toward minus
//                     infinity; INT32_MIN beyond +-2^31 and for NaN, the
//                     index x86's own conversion gives such a value, so
//                     every form and every processor agree on it
//   fade(t)           the smoothstep weight t^2 (3 - 2t) of a cell fraction t
#pragma once
#include <cstdint>          // Required for: uint32_t, int32_t, INT32_MIN

static const uint32_t kHashX = 374761393u;
static const uint32_t kHashZ = 668265263u;
static const uint32_t kHashMix = 1274126177u;
// Added to the bits of the float q: 2^-24 by the exponent, then one ulp up.
static const int32_t  kLatticeUnitBits = 1 - (24 << 23);

static inline uint32_t hashMix(uint32_t h)
{
    h = h ^ (h >> 13);
    h = h * kHashMix;
    return h ^ (h >> 16);
}

static inline float latticeUnit(uint32_t h)
{
    uint32_t q = h & 0xFFFFFFu;
    if (q == 0) return 0.0f;
    float f = (float)q;
    int32_t b;
    __builtin_memcpy(&b, &f, sizeof b);
    b += kLatticeUnitBits;
    __builtin_memcpy(&f, &b, sizeof f);
    return f;
}

static inline int32_t latticeFloor(float v)
{
    if (!(v > -2147483648.0f && v < 2147483648.0f)) return INT32_MIN;
    int32_t i = (int32_t)v;
    return (float)i > v ? i - 1 : i;
}

static inline float fade(float t)
{
    return t * t * (3.0f - 2.0f * t);
}
