// cacti/tube_sse2.cpp -- the tube's rings a vertex per register (SSE2): the
// twin of sweepRings (cacti/tube_ring.cpp).
//
// Each vertex is worked out whole in one four-lane register, x y z and a
// spare lane, lane by lane in sweepRings' order, which SSE rounds exactly as
// the portable writer. Stores are 16 bytes wide: the spare lane lands on the
// next vertex's x, which the next store overwrites, and past the ring's last
// vertex on the stream's slack.
#include "cacti/tube_ring.h"

#include <emmintrin.h>      // Required for: SSE2 intrinsics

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

void sweepRingsSse2(VertexStream& s, const RingFrame* frames, int count, int sides)
{
    const UnitCircle& circle = unitCircles()[sides];
    __m128 ring[kMaxSides];
    // The box in lanes 0..2; lane 3, the spare one, is left out at the end.
    __m128 lo = _mm_set1_ps(__builtin_inff()), hi = _mm_set1_ps(-__builtin_inff());
    __m128 zeros = _mm_setzero_ps(), zero = _mm_setzero_ps();
    for (int i = 1; i <= count; i++) {
        ringOf(ring, frames[i], circle, sides);
        float* p = streamSpace(s);
        for (int k = 0; k < sides; k++) {
            _mm_storeu_ps(p + 3 * k, ring[k]);
            lo = _mm_min_ps(lo, ring[k]);
            hi = _mm_max_ps(hi, ring[k]);
            zeros = _mm_add_ps(zeros, _mm_mul_ps(ring[k], zero));
        }
        streamAdvance(s, 3 * sides);
    }
    alignas(16) float l[4], h[4], z[4];
    _mm_store_ps(l, lo);
    _mm_store_ps(h, hi);
    _mm_store_ps(z, zeros);
    streamBoxTake(s, l, h, z[0] + z[1] + z[2]);
}
