// cacti/tube_avx2.cpp -- the tube's rings two vertices per register (AVX2).
//
// Every segment of a ring, and every join to the ring before, is two
// vertices: six floats, as they lie in the batch. So each is worked out
// whole in one eight-lane register, lanes 0..2 the first vertex and 3..5
// the second, from the frame spread the same way and the radius times a
// cosine and sine laid out to match, then stored as it is: a segment or
// join in seven instructions, with no shuffle between the arithmetic and
// the store. Lanes 6 and 7 spill two floats past the pair, which the next
// store overwrites.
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

// The pairs of every side count: ring segment k joins vertices k and k + 1
// (0 after the last), join k vertex k of the ring before and of this one.
struct PairTable {
    PairCircle segment[kMaxSides];
    PairCircle join[kMaxSides];
};

// The pair tables of every side count 1..kMaxSides, laid out once from the
// unit circles: copies of their floats, so the same bits.
static const PairTable* pairTables()
{
    static const struct Table { PairTable of[kMaxSides + 1]; } table = [] {
        Table t = {};
        const UnitCircle* unit = unitCircles();
        for (int sides = 1; sides <= kMaxSides; sides++)
            for (int k = 0; k < sides; k++) {
                int next = k + 1 < sides ? k + 1 : 0;
                PairCircle& seg = t.of[sides].segment[k];
                PairCircle& join = t.of[sides].join[k];
                for (int lane = 0; lane < 3; lane++) {
                    seg.c[lane] = unit[sides].c[k];
                    seg.s[lane] = unit[sides].s[k];
                    seg.c[lane + 3] = unit[sides].c[next];
                    seg.s[lane + 3] = unit[sides].s[next];
                    join.c[lane] = join.c[lane + 3] = unit[sides].c[k];
                    join.s[lane] = join.s[lane + 3] = unit[sides].s[k];
                }
            }
        return t;
    }();
    return table.of;
}

// Lanes 3..5, the second vertex of a pair.
static const int kSecondVertex = 0x38;

// The vector v (x, y, z, 0) as a pair register: (x y z x y z 0 0).
TUBE_AVX2 static inline __m256 spreadPair(const float* v)
{
    const __m256i twice = _mm256_setr_epi32(0, 1, 2, 0, 1, 2, 3, 3);
    return _mm256_permutevar8x32_ps(_mm256_castps128_ps256(_mm_load_ps(v)), twice);
}

// Writes the pairs of one table at p: pair k is P + N (R c) + B (R s).
// Unrolled for the side counts the cacti use, where sides is a constant.
TUBE_AVX2 static inline __attribute__((always_inline)) float* writePairs(
    float* p, const PairCircle* pairs, int sides, __m256 P, __m256 N, __m256 B, __m256 R)
{
#pragma GCC unroll 16
    for (int k = 0; k < sides; k++) {
        __m256 rc = _mm256_mul_ps(R, _mm256_load_ps(pairs[k].c));
        __m256 rs = _mm256_mul_ps(R, _mm256_load_ps(pairs[k].s));
        __m256 v = _mm256_add_ps(_mm256_add_ps(P, _mm256_mul_ps(N, rc)), _mm256_mul_ps(B, rs));
        _mm256_storeu_ps(p + 6 * k, v);
    }
    return p + 6 * sides;
}

// The frame of one ring spread to pairs.
struct PairFrame {
    __m256 P, N, B, R;
};

// Frame f as pair registers.
TUBE_AVX2 static inline __attribute__((always_inline)) PairFrame pairFrame(const RingFrame& f)
{
    return {spreadPair(f.p), spreadPair(f.n), spreadPair(f.b), _mm256_set1_ps(f.r)};
}

// Writes ring f at p, its segments and, when prev is given, its joins to
// the ring of prev (in lanes 0..2, f's in 3..5); returns the end.
TUBE_AVX2 static inline __attribute__((always_inline)) float* writeRingPairs(
    float* p, const PairTable& table, int sides, const PairFrame& f, const PairFrame* prev)
{
    p = writePairs(p, table.segment, sides, f.P, f.N, f.B, f.R);
    if (!prev) return p;
    return writePairs(p, table.join, sides, _mm256_blend_ps(prev->P, f.P, kSecondVertex),
                      _mm256_blend_ps(prev->N, f.N, kSecondVertex),
                      _mm256_blend_ps(prev->B, f.B, kSecondVertex),
                      _mm256_blend_ps(prev->R, f.R, kSecondVertex));
}

// Writes rings frames[1..count] straight at p, the first joined to the
// ring of frames[0] when joined is true; returns the end. kSides is the
// side count when it is one of the usual ones, else 0 and sides says.
template <int kSides>
TUBE_AVX2 static float* writeRings(float* p, const RingFrame* frames, int count, bool joined,
                                   int sides)
{
    if (kSides > 0) sides = kSides;
    const PairTable& table = pairTables()[sides];
    PairFrame prev = pairFrame(frames[joined ? 0 : 1]);   // frames[0] only when joined
    for (int i = 1; i <= count; i++) {
        PairFrame f = pairFrame(frames[i]);
        p = writeRingPairs(p, table, sides, f, joined || i > 1 ? &prev : nullptr);
        prev = f;
    }
    return p;
}

// Floats a pair store writes past its pair.
static const int kPairSpill = 2;

TUBE_AVX2 void sweepRingsAvx2(VertexStream& s, const RingFrame* frames, int count,
                              bool joined, int sides)
{
    long floats = 12L * sides * count - (joined ? 0 : 6L * sides);
    if (streamRoom(s) >= floats + kPairSpill) {   // the usual case: all in place at once
        float* p = s.dst;
        switch (sides) {
        case 5:  writeRings<5>(p, frames, count, joined, sides); break;
        case 7:  writeRings<7>(p, frames, count, joined, sides); break;
        case 8:  writeRings<8>(p, frames, count, joined, sides); break;
        case 10: writeRings<10>(p, frames, count, joined, sides); break;
        default: writeRings<0>(p, frames, count, joined, sides); break;
        }
        streamSkip(s, floats);
        return;
    }
    // Near the end of the run: ring by ring, through the stream's spare room.
    const PairTable& table = pairTables()[sides];
    PairFrame prev = pairFrame(frames[joined ? 0 : 1]);   // frames[0] only when joined
    for (int i = 1; i <= count; i++) {
        PairFrame f = pairFrame(frames[i]);
        float* start = streamSpace(s);
        float* end = writeRingPairs(start, table, sides, f, joined || i > 1 ? &prev : nullptr);
        streamAdvance(s, (int)(end - start));
        prev = f;
    }
}
