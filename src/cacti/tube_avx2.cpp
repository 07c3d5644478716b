// cacti/tube_avx2.cpp -- the tube's rings two vertices per register (AVX2).
//
// Neighbouring ring vertices 2k and 2k + 1 are six floats, as they lie in
// the batch. So each pair is worked out whole in one eight-lane register,
// lanes 0..2 the first vertex and 3..5 the second, from the frame spread
// the same way and the radius times a cosine and sine laid out to match,
// then stored as it is, with no shuffle between the arithmetic and the
// store. Lanes 6 and 7 spill two floats past the pair, which the next store
// overwrites; a ring of odd sides ends on a half pair, whose second vertex
// spills too, onto the next ring or the stream's slack. Each pair is taken
// into the stream's box as it is stored, the spilled lanes left out.
//
// Each lane does exactly the one-float arithmetic of its vertex -- P + N (r c)
// + B (r s), products and sums rounded in that order -- so the floats are
// sweepRings' (cacti/tube_ring.cpp), whose twin this is. Nothing here may
// run unless g_lanes is 8 (render/processor.h);
// "fma" is deliberately absent from the target, since a fused multiply-add
// would round once where the sweep rounds twice.
#include "cacti/tube_ring.h"

#include <immintrin.h>      // Required for: AVX2 intrinsics

#define TUBE_AVX2 __attribute__((target("avx2")))

// The radius factors of one pair of vertices: the cosine and the sine of
// the first vertex in lanes 0..2, of the second in lanes 3..5, zero beyond.
struct PairCircle {
    alignas(32) float c[8];
    alignas(32) float s[8];
};

// Pairs in a ring of at most kMaxSides vertices.
static const int kMaxPairs = (kMaxSides + 1) / 2;

// The pairs of one side count: pair k is vertices 2k and 2k + 1 of the ring.
struct PairTable {
    PairCircle pair[kMaxPairs];
};

// The pair tables of every side count 1..kMaxSides, laid out once from the
// unit circles: copies of their floats, so the same bits.
static const PairTable* pairTables()
{
    static const struct Table { PairTable of[kMaxSides + 1]; } table = [] {
        Table t = {};
        const UnitCircle* unit = unitCircles();
        for (int sides = 1; sides <= kMaxSides; sides++)
            for (int v = 0; v < sides; v++) {
                PairCircle& p = t.of[sides].pair[v / 2];
                int lane0 = 3 * (v % 2);
                for (int lane = 0; lane < 3; lane++) {
                    p.c[lane0 + lane] = unit[sides].c[v];
                    p.s[lane0 + lane] = unit[sides].s[v];
                }
            }
        return t;
    }();
    return table.of;
}

// The vector v (x, y, z, 0) as a pair register: (x y z x y z 0 0).
TUBE_AVX2 static inline __m256 spreadPair(const float* v)
{
    const __m256i twice = _mm256_setr_epi32(0, 1, 2, 0, 1, 2, 3, 3);
    return _mm256_permutevar8x32_ps(_mm256_castps128_ps256(_mm_load_ps(v)), twice);
}

// The box of the vertices written so far, pair by pair: lanes 0..2 and
// 3..5 hold their coordinates' bounds, lanes 6 and 7 (spilled floats) are
// left out at the end; zeros sums every coordinate times zero.
struct PairBox {
    __m256 lo, hi, zeros;
};

// Takes pair v into the box; only the first vertex where the pair is a
// ring's last half pair (its second lanes are the ring's centre).
TUBE_AVX2 static inline __attribute__((always_inline)) void boxPair(PairBox& b, __m256 v,
                                                                    bool half)
{
    if (half) v = _mm256_permutevar8x32_ps(v, _mm256_setr_epi32(0, 1, 2, 0, 1, 2, 6, 7));
    b.lo = _mm256_min_ps(b.lo, v);
    b.hi = _mm256_max_ps(b.hi, v);
    b.zeros = _mm256_add_ps(b.zeros, _mm256_mul_ps(v, _mm256_setzero_ps()));
}

// Writes the ring of frame f at p, pair k being P + N (R c) + B (R s), and
// takes it into box; returns the end of the ring. Unrolled for the side
// counts the cacti use, where sides is a constant.
TUBE_AVX2 static inline __attribute__((always_inline)) float* writeRing(
    float* p, const PairTable& table, int sides, const RingFrame& f, PairBox& box)
{
    __m256 P = spreadPair(f.p), N = spreadPair(f.n), B = spreadPair(f.b);
    __m256 R = _mm256_set1_ps(f.r);
    int pairs = (sides + 1) / 2;
#pragma GCC unroll 8
    for (int k = 0; k < pairs; k++) {
        __m256 rc = _mm256_mul_ps(R, _mm256_load_ps(table.pair[k].c));
        __m256 rs = _mm256_mul_ps(R, _mm256_load_ps(table.pair[k].s));
        __m256 v = _mm256_add_ps(_mm256_add_ps(P, _mm256_mul_ps(N, rc)), _mm256_mul_ps(B, rs));
        _mm256_storeu_ps(p + 6 * k, v);
        boxPair(box, v, 2 * k + 1 == sides);
    }
    return p + 3 * sides;
}

// Writes rings frames[1..count] straight at p. kSides is the side count
// when it is one of the usual ones, else 0 and sides says.
template <int kSides>
TUBE_AVX2 static void writeRings(float* p, const RingFrame* frames, int count, int sides,
                                 PairBox& box)
{
    if (kSides > 0) sides = kSides;
    const PairTable& table = pairTables()[sides];
    for (int i = 1; i <= count; i++) p = writeRing(p, table, sides, frames[i], box);
}

// The box's vertex lanes into the stream's box.
TUBE_AVX2 static void takeBox(VertexStream& s, const PairBox& box)
{
    alignas(32) float l[8], h[8], z[8];
    _mm256_store_ps(l, box.lo);
    _mm256_store_ps(h, box.hi);
    _mm256_store_ps(z, box.zeros);
    float lo[3], hi[3], zeros = 0.0f;
    for (int a = 0; a < 3; a++) {
        lo[a] = l[a + 3] < l[a] ? l[a + 3] : l[a];
        hi[a] = h[a + 3] > h[a] ? h[a + 3] : h[a];
        zeros += z[a] + z[a + 3];
    }
    streamBoxTake(s, lo, hi, zeros);
}

// Floats the last store of a ring writes past it: the spilled lanes of a
// whole pair, or of a half one.
static const int kMostRingSpill = 5;

TUBE_AVX2 void sweepRingsAvx2(VertexStream& s, const RingFrame* frames, int count, int sides)
{
    long floats = 3L * sides * count;
    PairBox box = {_mm256_set1_ps(__builtin_inff()), _mm256_set1_ps(-__builtin_inff()),
                   _mm256_setzero_ps()};
    if (streamRoom(s) >= floats + kMostRingSpill) {   // the usual case: all in place at once
        float* p = s.dst;
        switch (sides) {
        case 5:  writeRings<5>(p, frames, count, sides, box); break;
        case 7:  writeRings<7>(p, frames, count, sides, box); break;
        case 8:  writeRings<8>(p, frames, count, sides, box); break;
        case 10: writeRings<10>(p, frames, count, sides, box); break;
        default: writeRings<0>(p, frames, count, sides, box); break;
        }
        streamSkip(s, floats);
        takeBox(s, box);
        return;
    }
    // Near the end of the run: ring by ring, through the stream's spare room.
    const PairTable& table = pairTables()[sides];
    for (int i = 1; i <= count; i++) {
        float* start = streamSpace(s);
        float* end = writeRing(start, table, sides, frames[i], box);
        streamAdvance(s, (int)(end - start));
    }
    takeBox(s, box);
}
