// render/chunkbounds_sse2.cpp -- a chunk's box, twelve floats a step (SSE2):
// the twin of the block loop of chunkBounds (render/batch.cpp).
//
// The same twelve running bounds and finite sums as the plain loop, held
// in three registers each instead of in memory: minps and maxps choose
// exactly as `x < lo ? x : lo` and `x > hi ? x : hi` do (the second operand
// when either is not a number), and x * 0 is added as the plain loop adds
// it, so every bound comes out bit for bit as the plain loop's.
#include "render/batch.h"

#include <emmintrin.h>      // Required for: SSE2 intrinsics

long chunkBoundsBlocksSse2(const float* p, long floats, float* lo, float* hi, float* finite)
{
    __m128 l0 = _mm_loadu_ps(lo), l1 = _mm_loadu_ps(lo + 4), l2 = _mm_loadu_ps(lo + 8);
    __m128 h0 = _mm_loadu_ps(hi), h1 = _mm_loadu_ps(hi + 4), h2 = _mm_loadu_ps(hi + 8);
    __m128 f0 = _mm_loadu_ps(finite), f1 = _mm_loadu_ps(finite + 4), f2 = _mm_loadu_ps(finite + 8);
    const __m128 zero = _mm_setzero_ps();
    long f = 0;
    for (; f + 12 <= floats; f += 12) {
        __m128 x0 = _mm_loadu_ps(p + f), x1 = _mm_loadu_ps(p + f + 4), x2 = _mm_loadu_ps(p + f + 8);
        l0 = _mm_min_ps(x0, l0); l1 = _mm_min_ps(x1, l1); l2 = _mm_min_ps(x2, l2);
        h0 = _mm_max_ps(x0, h0); h1 = _mm_max_ps(x1, h1); h2 = _mm_max_ps(x2, h2);
        f0 = _mm_add_ps(f0, _mm_mul_ps(x0, zero));
        f1 = _mm_add_ps(f1, _mm_mul_ps(x1, zero));
        f2 = _mm_add_ps(f2, _mm_mul_ps(x2, zero));
    }
    _mm_storeu_ps(lo, l0); _mm_storeu_ps(lo + 4, l1); _mm_storeu_ps(lo + 8, l2);
    _mm_storeu_ps(hi, h0); _mm_storeu_ps(hi + 4, h1); _mm_storeu_ps(hi + 8, h2);
    _mm_storeu_ps(finite, f0); _mm_storeu_ps(finite + 4, f1); _mm_storeu_ps(finite + 8, f2);
    return f;
}
