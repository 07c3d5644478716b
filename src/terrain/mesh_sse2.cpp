// terrain/mesh_sse2.cpp -- the ground's rows four points at a time (SSE2):
// the twins of colourRow, of discRun's disc test and of rowRunBox's
// heights (terrain/mesh.cpp), lane by lane the same floats.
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

// How many of a group's four columns a mask of them names.
static const int kColumnsIn[16] = {0, 1, 1, 2, 1, 2, 2, 3, 1, 2, 2, 3, 2, 3, 3, 4};

int discRowSse2(const DiscRow& d, int count, int* first, int* last, int* inside)
{
    __m128 x0 = _mm_set1_ps(d.x0), a = _mm_set1_ps(d.a), camX = _mm_set1_ps(d.camX);
    __m128 dzz = _mm_set1_ps(d.dzz), d2 = _mm_set1_ps(d.d2);
    __m128i column = _mm_setr_epi32(0, 1, 2, 3), four = _mm_set1_epi32(4);
    int k = 0;
    for (; k + 4 <= count; k += 4, column = _mm_add_epi32(column, four)) {
        __m128 dx = _mm_sub_ps(_mm_add_ps(x0, _mm_mul_ps(_mm_cvtepi32_ps(column), a)), camX);
        // As the plain test, a NaN is not beyond the disc.
        __m128 beyond = _mm_cmpgt_ps(_mm_add_ps(_mm_mul_ps(dx, dx), dzz), d2);
        unsigned in = ~(unsigned)_mm_movemask_ps(beyond) & 15u;
        if (!in) continue;
        if (*first < 0) *first = k + __builtin_ctz(in);
        *last = k + 31 - __builtin_clz(in);
        *inside += kColumnsIn[in];
    }
    return k;
}

// The lowest and highest in four lanes, and each height times zero summed:
// a last group of four that overlaps the one before takes some heights
// twice, which neither bound nor the sum minds.
static void takeHeights(const float* h, int count, __m128* lo, __m128* hi, __m128* zeros)
{
    __m128 zero = _mm_setzero_ps();
    for (int k = 0; k < count; k += 4) {
        __m128 v = _mm_loadu_ps(h + (k + 4 <= count ? k : count - 4));
        *lo = _mm_min_ps(*lo, v);
        *hi = _mm_max_ps(*hi, v);
        *zeros = _mm_add_ps(*zeros, _mm_mul_ps(v, zero));
    }
}

bool heightRangeSse2(const float* row, int count, const float* next, int nextCount,
                     float* lo, float* hi)
{
    __m128 l = _mm_loadu_ps(row), u = l, zeros = _mm_setzero_ps();
    takeHeights(row, count, &l, &u, &zeros);
    if (nextCount > 0) takeHeights(next, nextCount, &l, &u, &zeros);
    // Across the lanes: each of the four's bounds into every lane.
    l = _mm_min_ps(l, _mm_shuffle_ps(l, l, _MM_SHUFFLE(1, 0, 3, 2)));
    l = _mm_min_ps(l, _mm_shuffle_ps(l, l, _MM_SHUFFLE(2, 3, 0, 1)));
    u = _mm_max_ps(u, _mm_shuffle_ps(u, u, _MM_SHUFFLE(1, 0, 3, 2)));
    u = _mm_max_ps(u, _mm_shuffle_ps(u, u, _MM_SHUFFLE(2, 3, 0, 1)));
    zeros = _mm_add_ps(zeros, _mm_movehl_ps(zeros, zeros));
    zeros = _mm_add_ss(zeros, _mm_shuffle_ps(zeros, zeros, _MM_SHUFFLE(1, 1, 1, 1)));
    *lo = _mm_cvtss_f32(l);
    *hi = _mm_cvtss_f32(u);
    return _mm_cvtss_f32(zeros) == 0.0f;
}
