// cacti/tube_plain.cpp -- the tube sweep, written as it is defined.
//
// The frame starts from the first segment and at every further point is
// turned about the axis T_prev x T by the angle between the two tangents
// (rotateAround), unless the turn is too small to matter; each ring's
// vertices take their own sine and cosine, and every segment is appended on
// its own, checked.
#include "cacti/tube.h"

#include <cmath>            // Required for: sincosf(), atan2f(), sqrtf(), fabsf()

// Rings hold at most this many vertices: the two ring buffers live on the stack.
static const int kMostSidesPlain = 16;

// Starting tangents closer to vertical than this (about 8 degrees) take the x
// axis as the reference, since crossing with the y axis would be ill-conditioned.
static const float kNearVerticalPlain = 0.99f;

// Tangent changes smaller than this are treated as no turn at all, which also
// covers a path that doubles back (the cross product vanishes there).
static const float kMinTurnPlain = 0.00001f;

// Unit tangent at point i of n: a central difference inside the path, the
// last segment at its end, the first segment at its start.
static Vec3 tangentPlain(const Vec3* points, int i, int n)
{
    if (i == 0) return norm3(sub3(points[1], points[0]));
    if (i < n - 1) return norm3(sub3(points[i + 1], points[i - 1]));
    return norm3(sub3(points[i], points[i - 1]));
}

// Appends the segments of one ring and, past the first point, its joins to
// the previous ring; false when the batch could not make room.
static bool appendRingPlain(LineBatch& batch, const Vec3* ring, const Vec3* prev, bool joins,
                            int sides, const Rgb& colour)
{
    if (!batchEnsure(&batch, 4 * sides)) return false;
    for (int k = 0; k < sides; k++)
        if (!batchSegment(&batch, ring[k], colour, ring[(k + 1) % sides], colour)) return false;
    if (!joins) return true;
    for (int k = 0; k < sides; k++)
        if (!batchSegment(&batch, prev[k], colour, ring[k], colour)) return false;
    return true;
}

bool appendTubePlain(LineBatch& batch, const Vec3* points, const float* radii,
                     int pointCount, int sides, const Rgb& colour)
{
    if (pointCount < 2 || sides < 1 || sides > kMostSidesPlain) return true;

    // Initial frame from the first segment.
    Vec3 t0 = norm3(sub3(points[1], points[0]));
    Vec3 up = fabsf(t0.y) < kNearVerticalPlain ? Vec3{0.0f, 1.0f, 0.0f} : Vec3{1.0f, 0.0f, 0.0f};
    Vec3 n = norm3(cross3(up, t0));
    Vec3 b = cross3(t0, n);

    Vec3 ringA[kMostSidesPlain], ringB[kMostSidesPlain];
    Vec3* ring = ringA;
    Vec3* prev = ringB;
    Vec3 tp = t0;
    for (int i = 0; i < pointCount; i++) {
        Vec3 tn = tangentPlain(points, i, pointCount);
        if (i > 0) {
            Vec3 axis = cross3(tp, tn);
            float len = sqrtf(axis.x * axis.x + axis.y * axis.y + axis.z * axis.z);
            if (len > kMinTurnPlain) {
                float angle = atan2f(len, dot3(tp, tn));
                Vec3 a = scale3(axis, 1.0f / len);
                n = rotateAround(n, a, angle);
                b = rotateAround(b, a, angle);
            }
        }
        tp = tn;

        for (int k = 0; k < sides; k++) {
            float theta = ((float)k * kTwoPi) / (float)sides;
            float s, c;
            sincosf(theta, &s, &c);
            ring[k] = add3(add3(points[i], scale3(n, radii[i] * c)), scale3(b, radii[i] * s));
        }
        if (!appendRingPlain(batch, ring, prev, i >= 1, sides, colour)) return false;

        Vec3* done = prev;
        prev = ring;
        ring = done;
    }
    return true;
}
