// render/chunkbounds_sse2.cpp -- a chunk's box in registers (SSE2): the twin
// of chunkBounds (render/batch.cpp).
//
// The same twelve running bounds and finite sums as the plain form, in the
// same order, held in three registers each instead of in memory; minps and
// maxps choose exactly as `x < lo ? x : lo` and `x > hi ? x : hi` do (the
// second operand when either is not a number), and x * 0 is added as the
// plain form adds it. The last vertices, fewer than four, go in as one more
// block whose missing floats change no bound, and the twelve bounds are
// folded into three in the plain form's order, so every bound comes out bit
// for bit as the plain form's.
#include "render/batch.h"

#include <cmath>            // Required for: INFINITY
#include <emmintrin.h>      // Required for: SSE2 intrinsics

// Folds one coordinate's lanes, lane a of r0 .. r3 in turn, as the plain
// form does: `if (r < c) c = r` for the low bounds (minps), > for the high.
static inline __m128 foldLow(__m128 l0, __m128 l1, __m128 l2)
{
    __m128 t = _mm_shuffle_ps(l0, l1, _MM_SHUFFLE(0, 0, 3, 3));        // L3 L3 L4 L4
    __m128 a1 = _mm_shuffle_ps(t, l1, _MM_SHUFFLE(1, 1, 2, 0));        // L3 L4 L5 L5
    __m128 a2 = _mm_shuffle_ps(l1, l2, _MM_SHUFFLE(0, 0, 3, 2));       // L6 L7 L8 L8
    __m128 a3 = _mm_shuffle_ps(l2, l2, _MM_SHUFFLE(3, 3, 2, 1));       // L9 L10 L11 L11
    __m128 c = _mm_min_ps(l0, _mm_set1_ps(INFINITY));
    c = _mm_min_ps(a1, c);
    c = _mm_min_ps(a2, c);
    return _mm_min_ps(a3, c);
}

static inline __m128 foldHigh(__m128 h0, __m128 h1, __m128 h2)
{
    __m128 t = _mm_shuffle_ps(h0, h1, _MM_SHUFFLE(0, 0, 3, 3));
    __m128 a1 = _mm_shuffle_ps(t, h1, _MM_SHUFFLE(1, 1, 2, 0));
    __m128 a2 = _mm_shuffle_ps(h1, h2, _MM_SHUFFLE(0, 0, 3, 2));
    __m128 a3 = _mm_shuffle_ps(h2, h2, _MM_SHUFFLE(3, 3, 2, 1));
    __m128 c = _mm_max_ps(h0, _mm_set1_ps(-INFINITY));
    c = _mm_max_ps(a1, c);
    c = _mm_max_ps(a2, c);
    return _mm_max_ps(a3, c);
}

bool chunkBoxSse2(const float* p, long floats, float lo[3], float hi[3])
{
    __m128 l0 = _mm_set1_ps(INFINITY), l1 = l0, l2 = l0;
    __m128 h0 = _mm_set1_ps(-INFINITY), h1 = h0, h2 = h0;
    const __m128 zero = _mm_setzero_ps();
    __m128 f0 = zero, f1 = zero, f2 = zero;
    long f = 0;
    for (; f + 12 <= floats; f += 12) {
        __m128 x0 = _mm_loadu_ps(p + f), x1 = _mm_loadu_ps(p + f + 4), x2 = _mm_loadu_ps(p + f + 8);
        l0 = _mm_min_ps(x0, l0); l1 = _mm_min_ps(x1, l1); l2 = _mm_min_ps(x2, l2);
        h0 = _mm_max_ps(x0, h0); h1 = _mm_max_ps(x1, h1); h2 = _mm_max_ps(x2, h2);
        f0 = _mm_add_ps(f0, _mm_mul_ps(x0, zero));
        f1 = _mm_add_ps(f1, _mm_mul_ps(x1, zero));
        f2 = _mm_add_ps(f2, _mm_mul_ps(x2, zero));
    }
    if (f < floats) {   // the last vertices: endless bounds and zero sums elsewhere
        alignas(16) float tl[12], th[12], tf[12];
        for (int k = 0; k < 12; k++) {
            bool in = f + k < floats;
            tl[k] = in ? p[f + k] : INFINITY;
            th[k] = in ? p[f + k] : -INFINITY;
            tf[k] = in ? p[f + k] : 0.0f;
        }
        l0 = _mm_min_ps(_mm_load_ps(tl), l0); l1 = _mm_min_ps(_mm_load_ps(tl + 4), l1);
        l2 = _mm_min_ps(_mm_load_ps(tl + 8), l2);
        h0 = _mm_max_ps(_mm_load_ps(th), h0); h1 = _mm_max_ps(_mm_load_ps(th + 4), h1);
        h2 = _mm_max_ps(_mm_load_ps(th + 8), h2);
        f0 = _mm_add_ps(f0, _mm_mul_ps(_mm_load_ps(tf), zero));
        f1 = _mm_add_ps(f1, _mm_mul_ps(_mm_load_ps(tf + 4), zero));
        f2 = _mm_add_ps(f2, _mm_mul_ps(_mm_load_ps(tf + 8), zero));
    }
    alignas(16) float outLo[4], outHi[4];
    _mm_store_ps(outLo, foldLow(l0, l1, l2));
    _mm_store_ps(outHi, foldHigh(h0, h1, h2));
    for (int a = 0; a < 3; a++) {
        lo[a] = outLo[a];
        hi[a] = outHi[a];
    }
    int nonzero = _mm_movemask_ps(_mm_cmpneq_ps(f0, zero)) | _mm_movemask_ps(_mm_cmpneq_ps(f1, zero)) |
                  _mm_movemask_ps(_mm_cmpneq_ps(f2, zero));
    return nonzero == 0;
}
