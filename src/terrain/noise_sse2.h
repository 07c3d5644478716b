// terrain/noise_sse2.h -- value noise four points at a time (SSE2), for
// the *_sse2.cpp files of terrain/ only.
//
// Lane k of valnoise4(x, z) is bit for bit valnoise(x[k], z[k])
// (terrain/noise.cpp): SSE single-precision arithmetic rounds exactly as
// the one-float code does, and the pieces that differ in form are exact:
//
//   latticeFloor4   floor toward minus infinity by truncation and a
//                   correction; beyond +-2^31 and for NaN the index is
//                   INT32_MIN, as latticeFloor gives (terrain/lattice.h)
//   hashMix4        the hash with its 32-bit products done as SSE2 64-bit
//                   multiplies (SSE2 has no 32-bit low multiply)
//   latticeUnit4    latticeUnit's closed form, four at a time
#pragma once
#include <emmintrin.h>      // Required for: SSE2 intrinsics
#include <cstdint>          // Required for: int32_t

#include "terrain/lattice.h" // Required for: kHashX, kHashZ, kHashMix, kLatticeUnitBits

// Low 32 bits of a * b per lane; bOdd holds b's lanes 1 and 3 in lanes 0, 2.
static inline __m128i mulLow4(__m128i a, __m128i b, __m128i bOdd)
{
    __m128i even = _mm_mul_epu32(a, b);
    __m128i odd = _mm_mul_epu32(_mm_srli_epi64(a, 32), bOdd);
    return _mm_unpacklo_epi32(_mm_shuffle_epi32(even, _MM_SHUFFLE(0, 0, 2, 0)),
                              _mm_shuffle_epi32(odd, _MM_SHUFFLE(0, 0, 2, 0)));
}

// a * k per lane for a constant k.
static inline __m128i mulConst4(__m128i a, uint32_t k)
{
    __m128i kk = _mm_set1_epi32((int)k);
    return mulLow4(a, kk, kk);
}

// The hash's mixing steps after the linear first sum h.
static inline __m128i hashMix4(__m128i h)
{
    h = _mm_xor_si128(h, _mm_srli_epi32(h, 13));
    h = mulConst4(h, kHashMix);
    return _mm_xor_si128(h, _mm_srli_epi32(h, 16));
}

// The hash's first, linear sum for lattice points (i, j).
static inline __m128i hashSum4(__m128i i, __m128i j)
{
    return _mm_add_epi32(mulConst4(i, kHashX), mulConst4(j, kHashZ));
}

// Lattice value 0..1 of four mixed hashes. For q = 0 the sum of the bits
// is a negative number, which the maximum turns into 0.
static inline __m128 latticeUnit4(__m128i h)
{
    __m128i q = _mm_and_si128(h, _mm_set1_epi32(0xFFFFFF));
    __m128i up = _mm_add_epi32(_mm_castps_si128(_mm_cvtepi32_ps(q)),
                               _mm_set1_epi32(kLatticeUnitBits));
    return _mm_max_ps(_mm_castsi128_ps(up), _mm_setzero_ps());
}

// floor(v) per lane as integers; INT32_MIN beyond +-2^31 and for NaN.
static inline __m128i latticeFloor4(__m128 v)
{
    __m128i i = _mm_cvttps_epi32(v);
    // Only a negative non-integer truncates upward; such a value is small,
    // so the lower bound test only keeps huge negatives at INT32_MIN.
    __m128 up = _mm_and_ps(_mm_cmpgt_ps(_mm_cvtepi32_ps(i), v),
                           _mm_cmpgt_ps(v, _mm_set1_ps(-2147483648.0f)));
    return _mm_add_epi32(i, _mm_castps_si128(up));
}

// The smoothstep weight t^2 (3 - 2t) of cell fractions t.
static inline __m128 fade4(__m128 t)
{
    __m128 three = _mm_set1_ps(3.0f), two = _mm_set1_ps(2.0f);
    return _mm_mul_ps(_mm_mul_ps(t, t), _mm_sub_ps(three, _mm_mul_ps(two, t)));
}

// a + (b - a) * s per lane.
static inline __m128 lerp4(__m128 a, __m128 b, __m128 s)
{
    return _mm_add_ps(a, _mm_mul_ps(_mm_sub_ps(b, a), s));
}

// Four value-noise samples: lane k is valnoise(x[k], z[k]).
static inline __m128 valnoise4(__m128 x, __m128 z)
{
    __m128i i = latticeFloor4(x), j = latticeFloor4(z);
    __m128 sx = fade4(_mm_sub_ps(x, _mm_cvtepi32_ps(i)));
    __m128 sz = fade4(_mm_sub_ps(z, _mm_cvtepi32_ps(j)));
    __m128i h00 = hashSum4(i, j);
    __m128i h10 = _mm_add_epi32(h00, _mm_set1_epi32((int)kHashX));
    __m128i h01 = _mm_add_epi32(h00, _mm_set1_epi32((int)kHashZ));
    __m128i h11 = _mm_add_epi32(h10, _mm_set1_epi32((int)kHashZ));
    __m128 a = lerp4(latticeUnit4(hashMix4(h00)), latticeUnit4(hashMix4(h10)), sx);
    __m128 b = lerp4(latticeUnit4(hashMix4(h01)), latticeUnit4(hashMix4(h11)), sx);
    return lerp4(a, b, sz);
}
