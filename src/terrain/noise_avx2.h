// terrain/noise_avx2.h -- value noise eight points at a time (AVX2), for
// the *_avx2.cpp files of terrain/ only.
//
// The same value noise as terrain/noise_sse2.h, eight lanes wide, for
// processors that have AVX2. Nothing here may run unless g_lanes is 8
// (render/processor.h): every function carries its own target attribute,
// so the rest of the program still builds for, and runs on, any x86-64.
// Lane k of valnoise8(x, z) is bit for bit valnoise(x[k], z[k]), for the
// same reasons as the four-lane form, and:
//
//   latticeFloor8  floor by the processor's own round-down and truncation:
//                  the same index as latticeFloor4, INT32_MIN included
//   latticeHash    products by the real 32-bit low multiply AVX2 has
//
// "fma" is deliberately absent from the target: a fused multiply-add would
// round once where the ground's arithmetic rounds twice.
//
//   valnoiseKept8(x, z, kept)
//                   valnoise8 keeping the last cells' corners in kept: the
//                   several lookups of one height query at once, near the
//                   last query's
#pragma once
#include <immintrin.h>      // Required for: AVX2 intrinsics
#include <cstdint>          // Required for: int32_t

#include "terrain/lattice.h" // Required for: kHashX, kHashZ, kHashMix, kLatticeUnitBits

#define NOISE_AVX2 __attribute__((target("avx2")))
// The noise itself is forced inline: called once per eight points, a call
// would cost as much as the work.
#define NOISE_AVX2_INLINE __attribute__((target("avx2"), always_inline))

// floor(v) per lane as integers; INT32_MIN beyond +-2^31 and for NaN.
NOISE_AVX2 static inline __m256i latticeFloor8(__m256 v)
{
    return _mm256_cvttps_epi32(_mm256_floor_ps(v));
}

// The hash's mixing steps after the linear first sum h.
NOISE_AVX2 static inline __m256i hashMix8(__m256i h)
{
    h = _mm256_xor_si256(h, _mm256_srli_epi32(h, 13));
    h = _mm256_mullo_epi32(h, _mm256_set1_epi32((int)kHashMix));
    return _mm256_xor_si256(h, _mm256_srli_epi32(h, 16));
}

// The hash's first, linear sum for lattice points (i, j).
NOISE_AVX2 static inline __m256i hashSum8(__m256i i, __m256i j)
{
    return _mm256_add_epi32(_mm256_mullo_epi32(i, _mm256_set1_epi32((int)kHashX)),
                            _mm256_mullo_epi32(j, _mm256_set1_epi32((int)kHashZ)));
}

// Lattice values 0..1 of eight mixed hashes, the closed form of
// latticeUnit4 (see there).
NOISE_AVX2 static inline __m256 latticeUnit8(__m256i h)
{
    __m256i q = _mm256_and_si256(h, _mm256_set1_epi32(0xFFFFFF));
    __m256i up = _mm256_add_epi32(_mm256_castps_si256(_mm256_cvtepi32_ps(q)),
                                  _mm256_set1_epi32(kLatticeUnitBits));
    return _mm256_max_ps(_mm256_castsi256_ps(up), _mm256_setzero_ps());
}

// The smoothstep weight t^2 (3 - 2t) of cell fractions t.
NOISE_AVX2 static inline __m256 fade8(__m256 t)
{
    __m256 three = _mm256_set1_ps(3.0f), two = _mm256_set1_ps(2.0f);
    return _mm256_mul_ps(_mm256_mul_ps(t, t), _mm256_sub_ps(three, _mm256_mul_ps(two, t)));
}

// a + (b - a) * s per lane.
NOISE_AVX2 static inline __m256 lerp8(__m256 a, __m256 b, __m256 s)
{
    return _mm256_add_ps(a, _mm256_mul_ps(_mm256_sub_ps(b, a), s));
}

// The lattice values of the four corners of cells (i, j).
struct Corners8 {
    __m256 c00, c10, c01, c11;
};

// The corners of cells (i, j): four hashes sharing one linear sum.
NOISE_AVX2_INLINE static inline Corners8 corners8(__m256i i, __m256i j)
{
    __m256i h00 = hashSum8(i, j);
    __m256i h10 = _mm256_add_epi32(h00, _mm256_set1_epi32((int)kHashX));
    __m256i h01 = _mm256_add_epi32(h00, _mm256_set1_epi32((int)kHashZ));
    __m256i h11 = _mm256_add_epi32(h10, _mm256_set1_epi32((int)kHashZ));
    return {latticeUnit8(hashMix8(h00)), latticeUnit8(hashMix8(h10)),
            latticeUnit8(hashMix8(h01)), latticeUnit8(hashMix8(h11))};
}

// The noise inside cells with corners c at fractions x - i, z - j.
NOISE_AVX2_INLINE static inline __m256 interpolate8(const Corners8& c, __m256 x, __m256 z,
                                                    __m256i i, __m256i j)
{
    __m256 sx = fade8(_mm256_sub_ps(x, _mm256_cvtepi32_ps(i)));
    __m256 sz = fade8(_mm256_sub_ps(z, _mm256_cvtepi32_ps(j)));
    __m256 a = lerp8(c.c00, c.c10, sx);
    __m256 b = lerp8(c.c01, c.c11, sx);
    return lerp8(a, b, sz);
}

// Eight value-noise samples: lane k is valnoise(x[k], z[k]).
NOISE_AVX2_INLINE static inline __m256 valnoise8(__m256 x, __m256 z)
{
    __m256i i = latticeFloor8(x), j = latticeFloor8(z);
    return interpolate8(corners8(i, j), x, z, i, j);
}

// The cells of the last lookup through valnoiseKept8, with their corners.
struct KeptCells8 {
    __m256i i, j;
    Corners8 corners;
    bool valid;
};

// valnoise8 that takes the corners from k when every lane falls in the same
// cell as last time, and keeps the new ones in k otherwise: nearby lookups
// skip the hashing. The same bits either way.
NOISE_AVX2_INLINE static inline __m256 valnoiseKept8(__m256 x, __m256 z, KeptCells8& k)
{
    __m256i i = latticeFloor8(x), j = latticeFloor8(z);
    __m256i same = _mm256_and_si256(_mm256_cmpeq_epi32(i, k.i), _mm256_cmpeq_epi32(j, k.j));
    if (!k.valid || _mm256_movemask_epi8(same) != -1) {
        k.i = i;
        k.j = j;
        k.corners = corners8(i, j);
        k.valid = true;
    }
    return interpolate8(k.corners, x, z, i, j);
}
