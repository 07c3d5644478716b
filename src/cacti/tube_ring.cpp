// cacti/tube_ring.cpp -- the unit circles, and the portable ring writer.
//
// Plain form: the rings of appendTubePlain (cacti/tube_plain.cpp).
// The ring directions of a side count come from one table made once (the
// same sincosf of the same angle as the plain sweep takes per vertex, so
// the same bits). The writer works out each ring's vertices and writes them
// straight into the stream, three floats a vertex.
#include "cacti/tube_ring.h"

#include <cmath>            // Required for: sincosf(), INFINITY

#include "render/vecmath.h"  // Required for: kTwoPi

// The ring directions of every side count 1..kMaxSides, computed once.
const UnitCircle* unitCircles()
{
    static const struct Table { UnitCircle of[kMaxSides + 1]; } table = [] {
        Table t = {};
        for (int sides = 1; sides <= kMaxSides; sides++)
            for (int k = 0; k < sides; k++) {
                // Through a volatile so that the compiler cannot fold the call
                // into a constant of its own rounding: the library call it is.
                volatile float theta = ((float)k * kTwoPi) / (float)sides;
                sincosf(theta, &t.of[sides].s[k], &t.of[sides].c[k]);
            }
        return t;
    }();
    return table.of;
}

// The vertices of the ring of frame f: P + N (r c) + B (r s).
static void ringOf(Vec3* ring, const RingFrame& f, const UnitCircle& circle, int sides)
{
    for (int k = 0; k < sides; k++) {
        float rc = f.r * circle.c[k], rs = f.r * circle.s[k];
        ring[k] = {f.p[0] + f.n[0] * rc + f.b[0] * rs, f.p[1] + f.n[1] * rc + f.b[1] * rs,
                   f.p[2] + f.n[2] * rc + f.b[2] * rs};
    }
}

void sweepRings(VertexStream& s, const RingFrame* frames, int count, int sides)
{
    const UnitCircle& circle = unitCircles()[sides];
    Vec3 ring[kMaxSides];
    float lo[3] = {INFINITY, INFINITY, INFINITY}, hi[3] = {-INFINITY, -INFINITY, -INFINITY};
    float zeros = 0.0f;
    for (int i = 1; i <= count; i++) {
        ringOf(ring, frames[i], circle, sides);
        float* p = streamSpace(s);
        for (int k = 0; k < sides; k++) {
            const float v[3] = {ring[k].x, ring[k].y, ring[k].z};
            for (int a = 0; a < 3; a++) {
                p[3 * k + a] = v[a];
                lo[a] = v[a] < lo[a] ? v[a] : lo[a];
                hi[a] = v[a] > hi[a] ? v[a] : hi[a];
                zeros += v[a] * 0.0f;
            }
        }
        streamAdvance(s, 3 * sides);
    }
    streamBoxTake(s, lo, hi, zeros);
}
