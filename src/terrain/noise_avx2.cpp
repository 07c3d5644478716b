// terrain/noise_avx2.cpp -- value noise eight points at a time (AVX2): the
// twins of valnoisePoints and valnoiseRow (terrain/noise.cpp,
// terrain/noise_row.cpp), for processors with AVX2 (g_lanes 8).
//
// As in terrain/noise_row.cpp, a row that crosses fewer cells than it has
// points hashes its two lattice lines once. Eight neighbouring points then
// lie in at most eight neighbouring cells, so their corners come from two
// unaligned loads per lattice line and a lane permute, not from a table
// lookup per point. Eight points that spread wider, and rows that cross
// more cells than they hold points, hash every point instead. Either way
// each value is bit for bit valnoise.
#include "terrain/noise.h"

#include <cstdint>               // Required for: int32_t, int64_t

#include "terrain/lattice.h"    // Required for: latticeFloor()
#include "terrain/noise_avx2.h" // Required for: valnoise8(), hashMix8(), latticeUnit8()

// Longest run of points one table takes.
static const int kRowChunk = 256;
// A row crossing more than this many cells per point costs more tabled.
static const int kMaxCellsPerPoint = 2;
// Room for the widest table, the cell after it and a full load past that.
static const int kMaxLine = kMaxCellsPerPoint * kRowChunk + 2 + 16;

// out[k] = valnoise(u[k], v), hashing every point.
NOISE_AVX2 static void hashedRow8(const float* u, int count, float v, float* out)
{
    __m256 vv = _mm256_set1_ps(v);
    int k = 0;
    for (; k + 8 <= count; k += 8) _mm256_storeu_ps(out + k, valnoise8(_mm256_loadu_ps(u + k), vv));
    for (; k < count; k++) out[k] = valnoise(u[k], v);
}

// Lattice values of cells i0 .. i0 + cells - 1 of lattice line j into t,
// rounded up to whole groups of eight.
NOISE_AVX2 static void latticeLine8(int32_t i0, int32_t j, int cells, float* t)
{
    uint32_t h = (uint32_t)i0 * kHashX + (uint32_t)j * kHashZ;
    __m256i hh = _mm256_add_epi32(_mm256_set1_epi32((int)h),
                                  _mm256_mullo_epi32(_mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7),
                                                     _mm256_set1_epi32((int)kHashX)));
    __m256i step = _mm256_set1_epi32((int)(8u * kHashX));
    for (int s = 0; s < cells; s += 8) {
        _mm256_storeu_ps(t + s, latticeUnit8(hashMix8(hh)));
        hh = _mm256_add_epi32(hh, step);
    }
}

// The two lattice lines a tabled row interpolates between.
struct RowLines {
    int32_t i0;          // lattice index of entry 0
    int cells;           // cells of the row; entries 0..cells are valid
    __m256 sz;           // the row's fade across z
    float line0[kMaxLine], line1[kMaxLine];
};

// Eight points of a tabled row; false (nothing written) when they do not
// lie within eight neighbouring cells of the table.
NOISE_AVX2 static inline bool tabledEight(const RowLines& r, const float* u, float* out)
{
    __m256 uu = _mm256_loadu_ps(u);
    __m256i i = latticeFloor8(uu);
    __m256i s = _mm256_sub_epi32(i, _mm256_set1_epi32(r.i0));
    int first = _mm256_cvtsi256_si32(s);
    // Every lane within the table and at most seven cells past the first
    // lane's (a NaN, whose index is INT32_MIN, fails one of the two).
    __m256i d = _mm256_sub_epi32(s, _mm256_set1_epi32(first));
    __m256i outside = _mm256_or_si256(_mm256_cmpgt_epi32(_mm256_setzero_si256(), s),
                                      _mm256_cmpgt_epi32(s, _mm256_set1_epi32(r.cells - 1)));
    __m256i spread = _mm256_or_si256(_mm256_cmpgt_epi32(_mm256_setzero_si256(), d),
                                     _mm256_cmpgt_epi32(d, _mm256_set1_epi32(7)));
    __m256i off = _mm256_or_si256(outside, spread);
    if (!_mm256_testz_si256(off, off)) return false;
    __m256 sx = fade8(_mm256_sub_ps(uu, _mm256_cvtepi32_ps(i)));
    __m256 c00 = _mm256_permutevar8x32_ps(_mm256_loadu_ps(r.line0 + first), d);
    __m256 c10 = _mm256_permutevar8x32_ps(_mm256_loadu_ps(r.line0 + first + 1), d);
    __m256 c01 = _mm256_permutevar8x32_ps(_mm256_loadu_ps(r.line1 + first), d);
    __m256 c11 = _mm256_permutevar8x32_ps(_mm256_loadu_ps(r.line1 + first + 1), d);
    __m256 a = lerp8(c00, c10, sx), b = lerp8(c01, c11, sx);
    _mm256_storeu_ps(out, lerp8(a, b, r.sz));
    return true;
}

// out[k] = valnoise(u[k], v) for count <= kRowChunk non-decreasing u.
NOISE_AVX2 static void tabledRow8(const float* u, int count, float v, float* out)
{
    int32_t i0 = latticeFloor(u[0]), iLast = latticeFloor(u[count - 1]);
    int64_t cells = (int64_t)iLast - i0 + 1;
    if (count < 8 || !(cells > 0 && cells <= (int64_t)kMaxCellsPerPoint * count + 2)) {
        hashedRow8(u, count, v, out);
        return;
    }
    RowLines r;
    int32_t j = latticeFloor(v);
    float tz = v - (float)j;
    r.i0 = i0;
    r.cells = (int)cells;
    r.sz = _mm256_set1_ps(tz * tz * (3.0f - 2.0f * tz));
    // Entries up to cells + 8 are read by the loads of the last group.
    latticeLine8(i0, j, (int)cells + 9, r.line0);
    latticeLine8(i0, j + 1, (int)cells + 9, r.line1);
    __m256 vv = _mm256_set1_ps(v);
    int k = 0;
    for (; k + 8 <= count; k += 8)
        if (!tabledEight(r, u + k, out + k))
            _mm256_storeu_ps(out + k, valnoise8(_mm256_loadu_ps(u + k), vv));
    for (; k < count; k++) out[k] = valnoise(u[k], v);
}

NOISE_AVX2 void valnoiseRowAvx2(const float* u, int count, float v, float* out)
{
    for (int k = 0; k < count; k += kRowChunk) {
        int run = count - k < kRowChunk ? count - k : kRowChunk;
        tabledRow8(u + k, run, v, out + k);
    }
}

NOISE_AVX2 void valnoisePointsAvx2(const float* x, const float* z, int count, float* out)
{
    int k = 0;
    for (; k + 8 <= count; k += 8)
        _mm256_storeu_ps(out + k, valnoise8(_mm256_loadu_ps(x + k), _mm256_loadu_ps(z + k)));
    for (; k < count; k++) out[k] = valnoise(x[k], z[k]);
}
