// terrain/noise_sse2.cpp -- value noise four points at a time (SSE2): the
// twins of valnoisePoints and valnoiseRow (terrain/noise.cpp,
// terrain/noise_row.cpp), the same tabled rows with their table built and
// read four lanes at a time.
#include "terrain/noise.h"

#include <cstdint>               // Required for: int32_t, int64_t

#include "terrain/lattice.h"    // Required for: latticeFloor(), fade()
#include "terrain/noise_sse2.h" // Required for: valnoise4(), hashMix4(), latticeUnit4()

// Longest run of points the table path takes at once.
static const int kRowChunk = 256;
// A table wider than this many cells per point costs more than hashing.
static const int kMaxCellsPerPoint = 2;
static const int kMaxTable = kMaxCellsPerPoint * kRowChunk + 8;

// out[k] = valnoise(u[k], v), hashing every point, four at a time.
static void hashedRow(const float* u, int count, float v, float* out)
{
    __m128 vv = _mm_set1_ps(v);
    int k = 0;
    for (; k + 4 <= count; k += 4) _mm_storeu_ps(out + k, valnoise4(_mm_loadu_ps(u + k), vv));
    for (; k < count; k++) out[k] = valnoise(u[k], v);
}

// Lattice values of cells i0 .. i0 + cells - 1 on lattice line j into t.
static void latticeLine(int32_t i0, int32_t j, int cells, float* t)
{
    uint32_t h = (uint32_t)i0 * kHashX + (uint32_t)j * kHashZ;
    __m128i step = _mm_set1_epi32((int)(4u * kHashX));
    __m128i hh = _mm_add_epi32(_mm_set1_epi32((int)h),
                               _mm_setr_epi32(0, (int)kHashX, (int)(2u * kHashX), (int)(3u * kHashX)));
    for (int s = 0; s < cells; s += 4) {
        _mm_storeu_ps(t + s, latticeUnit4(hashMix4(hh)));
        hh = _mm_add_epi32(hh, step);
    }
}

// The four corner values of one cell of the row, in one 16-byte load.
struct CellCorners { float c00, c10, c01, c11; };

// Corners of cells i0 .. i0 + cells - 1 between lattice lines j and j + 1.
static void cellTable(int32_t i0, int32_t j, int cells, CellCorners* t)
{
    float line0[kMaxTable + 8], line1[kMaxTable + 8];
    latticeLine(i0, j, cells + 1, line0);
    latticeLine(i0, j + 1, cells + 1, line1);
    for (int s = 0; s < cells; s++) t[s] = {line0[s], line0[s + 1], line1[s], line1[s + 1]};
}

// One point of a tabled row, or valnoise itself when its cell is off the
// table (only a NaN among the u breaks their order).
static inline float tabledPoint(const CellCorners* t, int32_t i0, int64_t cells,
                                float u, float v, float sz)
{
    int32_t i = latticeFloor(u);
    int64_t s = (int64_t)i - i0;
    if (s < 0 || s >= cells) return valnoise(u, v);
    float sx = fade(u - (float)i);
    const CellCorners& c = t[s];
    float a = c.c00 + (c.c10 - c.c00) * sx;
    float b = c.c01 + (c.c11 - c.c01) * sx;
    return a + (b - a) * sz;
}

// Four points of a tabled row; false (nothing written) when one of their
// cells is off the table.
static inline bool tabledFour(const CellCorners* t, int32_t i0, int cells,
                              const float* u, __m128 sz, float* out)
{
    __m128 uu = _mm_loadu_ps(u);
    __m128i i = latticeFloor4(uu);
    __m128i s = _mm_sub_epi32(i, _mm_set1_epi32(i0));
    __m128i off = _mm_or_si128(_mm_cmplt_epi32(s, _mm_setzero_si128()),
                               _mm_cmpgt_epi32(s, _mm_set1_epi32(cells - 1)));
    if (_mm_movemask_epi8(off)) return false;
    __m128 sx = fade4(_mm_sub_ps(uu, _mm_cvtepi32_ps(i)));
    __m128 c0 = _mm_loadu_ps(&t[_mm_cvtsi128_si32(s)].c00);
    __m128 c1 = _mm_loadu_ps(&t[_mm_cvtsi128_si32(_mm_shuffle_epi32(s, 1))].c00);
    __m128 c2 = _mm_loadu_ps(&t[_mm_cvtsi128_si32(_mm_shuffle_epi32(s, 2))].c00);
    __m128 c3 = _mm_loadu_ps(&t[_mm_cvtsi128_si32(_mm_shuffle_epi32(s, 3))].c00);
    _MM_TRANSPOSE4_PS(c0, c1, c2, c3);   // now c00, c10, c01, c11 of each point
    __m128 a = lerp4(c0, c1, sx), b = lerp4(c2, c3, sx);
    _mm_storeu_ps(out, lerp4(a, b, sz));
    return true;
}

// out[k] = valnoise(u[k], v) for count <= kRowChunk non-decreasing u.
static void tabledRow(const float* u, int count, float v, float* out)
{
    int32_t i0 = latticeFloor(u[0]), iLast = latticeFloor(u[count - 1]);
    int64_t cells = (int64_t)iLast - i0 + 1;
    if (!(cells > 0 && cells <= (int64_t)kMaxCellsPerPoint * count + 2)) {
        hashedRow(u, count, v, out);
        return;
    }
    int32_t j = latticeFloor(v);
    float sz = fade(v - (float)j);
    CellCorners t[kMaxTable];
    cellTable(i0, j, (int)cells, t);
    __m128 sz4 = _mm_set1_ps(sz);
    int k = 0;
    for (; k + 4 <= count; k += 4) {
        if (tabledFour(t, i0, (int)cells, u + k, sz4, out + k)) continue;
        for (int l = k; l < k + 4; l++) out[l] = tabledPoint(t, i0, cells, u[l], v, sz);
    }
    for (; k < count; k++) out[k] = tabledPoint(t, i0, cells, u[k], v, sz);
}

void valnoiseRowSse2(const float* u, int count, float v, float* out)
{
    for (int k = 0; k < count; k += kRowChunk) {
        int run = count - k < kRowChunk ? count - k : kRowChunk;
        tabledRow(u + k, run, v, out + k);
    }
}

void valnoisePointsSse2(const float* x, const float* z, int count, float* out)
{
    int k = 0;
    for (; k + 4 <= count; k += 4)
        _mm_storeu_ps(out + k, valnoise4(_mm_loadu_ps(x + k), _mm_loadu_ps(z + k)));
    for (; k < count; k++) out[k] = valnoise(x[k], z[k]);
}
