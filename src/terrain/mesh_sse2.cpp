// terrain/mesh_sse2.cpp -- a row's ground colours four at a time (SSE2):
// the twin of colourRow (terrain/mesh.cpp), lane by lane the same floats.
#include "terrain/mesh_parts.h"

#include <emmintrin.h>       // Required for: SSE2 intrinsics

int colourRowSse2(const GroundPalette& pal, const float* h, int count,
                  float* cr, float* cg, float* cb)
{
    // min/max with the constant first keep a NaN, as the plain clamp does.
    __m128 div = _mm_set1_ps(pal.heightDiv), zero = _mm_setzero_ps(), one = _mm_set1_ps(1.0f);
    __m128 dark = _mm_set1_ps(kGroundDark), span = _mm_set1_ps(kGroundSpan);
    __m128 fr = _mm_set1_ps(pal.r), fg = _mm_set1_ps(pal.g), fb = _mm_set1_ps(pal.b);
    int k = 0;
    for (; k + 4 <= count; k += 4) {
        __m128 rel = _mm_min_ps(one, _mm_max_ps(zero, _mm_div_ps(_mm_loadu_ps(h + k), div)));
        __m128 v = _mm_add_ps(dark, _mm_mul_ps(span, rel));
        _mm_storeu_ps(cr + k, _mm_mul_ps(v, fr));
        _mm_storeu_ps(cg + k, _mm_mul_ps(v, fg));
        _mm_storeu_ps(cb + k, _mm_mul_ps(v, fb));
    }
    return k;
}
