// cacti/tube_sse2.cpp -- the tube's rings a vertex per register (SSE2): the
// twin of sweepRings (cacti/tube_ring.cpp).
//
// Each vertex is worked out whole in one four-lane register, x y z and a
// spare lane, lane by lane in sweepRings' order, which SSE rounds exactly as
// the portable writer. Stores are 16 bytes wide: the spare lane lands on the
// next vertex's x, which the next store overwrites; the last vertex of a
// ring is stored exactly.
#include "cacti/tube_ring.h"

#include <emmintrin.h>      // Required for: SSE2 intrinsics

// Writes vertex v at p with one 16-byte store; its fourth lane lands on the
// next vertex's x, which the next store overwrites.
static inline void putVertexSpilling(float* p, __m128 v)
{
    _mm_storeu_ps(p, v);
}

// Writes vertex v at p and nothing past it.
static inline void putVertexExactly(float* p, __m128 v)
{
    _mm_storel_pi((__m64*)p, v);
    _mm_store_ss(p + 2, _mm_movehl_ps(v, v));
}

// Writes a ring's segments and, when prev is given, its joins to the previous
// ring at p, in that order; returns the position just past them. Nothing is
// written past the last vertex.
static float* writeRing(float* p, const __m128* ring, const __m128* prev, int sides)
{
    for (int k = 0; k < sides - 1; k++) {
        putVertexSpilling(p, ring[k]);
        putVertexSpilling(p + 3, ring[k + 1]);
        p += 6;
    }
    putVertexSpilling(p, ring[sides - 1]);
    if (!prev) {
        putVertexExactly(p + 3, ring[0]);
        return p + 6;
    }
    putVertexSpilling(p + 3, ring[0]);
    p += 6;
    for (int k = 0; k < sides - 1; k++) {
        putVertexSpilling(p, prev[k]);
        putVertexSpilling(p + 3, ring[k]);
        p += 6;
    }
    putVertexSpilling(p, prev[sides - 1]);
    putVertexExactly(p + 3, ring[sides - 1]);
    return p + 6;
}

// Puts the ring of frame f in ring: vertex k is P + N (r cos) + B (r sin),
// lane by lane in that order, which SSE rounds exactly as the portable writer.
static void ringOf(__m128* ring, const RingFrame& f, const UnitCircle& circle, int sides)
{
    __m128 P = _mm_load_ps(f.p);
    __m128 N = _mm_load_ps(f.n);
    __m128 B = _mm_load_ps(f.b);
    // The radius times every cosine and sine, four sides at a time.
    alignas(16) float rc[kMaxSides], rs[kMaxSides];
    __m128 r = _mm_set1_ps(f.r);
    for (int k = 0; k < sides; k += 4) {
        _mm_store_ps(rc + k, _mm_mul_ps(r, _mm_load_ps(circle.c + k)));
        _mm_store_ps(rs + k, _mm_mul_ps(r, _mm_load_ps(circle.s + k)));
    }
    for (int k = 0; k < sides; k++)
        ring[k] = _mm_add_ps(_mm_add_ps(P, _mm_mul_ps(N, _mm_load1_ps(rc + k))),
                             _mm_mul_ps(B, _mm_load1_ps(rs + k)));
}

void sweepRingsSse2(VertexStream& s, const RingFrame* frames, int count, bool joined,
                    int sides)
{
    const UnitCircle& circle = unitCircles()[sides];
    __m128 ringA[kMaxSides], ringB[kMaxSides];
    __m128* ring = ringA;
    __m128* prev = ringB;
    if (joined) ringOf(prev, frames[0], circle, sides);
    for (int i = 1; i <= count; i++) {
        ringOf(ring, frames[i], circle, sides);
        float* p = streamSpace(s);
        float* end = writeRing(p, ring, joined || i > 1 ? prev : nullptr, sides);
        streamAdvance(s, (int)(end - p));
        __m128* done = prev;
        prev = ring;
        ring = done;
    }
}
