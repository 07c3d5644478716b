// cacti/tube.cpp -- the parallel-transport tube sweep behind every trunk and arm.
//
// The frame (T, N, B) starts from the first segment and is then only ever
// turned, by the smallest rotation taking one tangent onto the next, so rings
// along a bending path stay aligned and the joins run along the path.
//
// This is the hot loop of every cactus rebuild, so it avoids work whose
// result is known: the ring directions come from one unit circle per side
// count (the same sincosf of the same angle, so the same bits), a path that
// never leaves its vertical line is never turned, and the whole tube is
// reserved at once and written through a VertexStream, with no check per
// segment and no cache line fetched only to be overwritten.
#include "cacti/tube.h"

#include <cmath>            // Required for: sincosf(), atan2f(), sqrtf(), fabsf()
#include <cstring>          // Required for: memcmp(), memcpy()
#include <emmintrin.h>      // Required for: SSE2 intrinsics

// Rings hold at most this many vertices: the two ring buffers live on the stack.
static const int kMaxSides = 16;

// Starting tangents closer to vertical than this (about 8 degrees) take the x
// axis as the reference, since crossing with the y axis would be ill-conditioned.
static const float kNearVertical = 0.99f;

// Tangent changes smaller than this are treated as no turn at all, which also
// covers a path that doubles back (the cross product vanishes there).
static const float kMinTurn = 0.00001f;

// Cosines and sines of a ring's vertex angles for one side count.
struct UnitCircle {
    float c[kMaxSides];
    float s[kMaxSides];
};

// The ring directions of every side count 1..kMaxSides, computed once.
static const UnitCircle* unitCircles()
{
    static const struct Table { UnitCircle of[kMaxSides + 1]; } table = [] {
        Table t = {};
        for (int sides = 1; sides <= kMaxSides; sides++)
            for (int k = 0; k < sides; k++) {
                // Through a volatile so that the compiler cannot fold the call
                // into a constant of its own rounding: the library call it is.
                volatile float theta = ((float)k * 6.2831855f) / (float)sides;
                sincosf(theta, &t.of[sides].s[k], &t.of[sides].c[k]);
            }
        return t;
    }();
    return table.of;
}

// norm3 inlined, its arithmetic unchanged: a call per ring costs more here
// than the division it makes.
static inline Vec3 unitTangent(Vec3 v)
{
    float len = sqrtf(v.x * v.x + v.y * v.y + v.z * v.z);
    if (len < 1e-6f) return {0.0f, 1.0f, 0.0f};
    float k = 1.0f / len;
    return {v.x * k, v.y * k, v.z * k};
}

// Unit tangent at point i of n: a central difference inside the path, the
// last segment at its end, the first segment at its start.
static Vec3 tangentAt(const Vec3* points, int i, int n)
{
    if (i == 0) return unitTangent(sub3(points[1], points[0]));
    if (i < n - 1) return unitTangent(sub3(points[i + 1], points[i - 1]));
    return unitTangent(sub3(points[i], points[i - 1]));
}

// v turned about the unit axis a by the angle whose cosine and sine are cs
// and sn: rotateAround's arithmetic with its sincosf taken once for N and B.
static Vec3 turnAround(Vec3 v, Vec3 a, float cs, float sn)
{
    float k = dot3(a, v) * (1.0f - cs);
    Vec3 c = cross3(a, v);
    return {v.x * cs + c.x * sn + a.x * k,
            v.y * cs + c.y * sn + a.y * k,
            v.z * cs + c.z * sn + a.z * k};
}

// True when every point shares the first one's x and z bit for bit. Every
// tangent of such a path then has zero x and z (or NaN ones), its cross
// products have no length above kMinTurn, and the frame never turns.
static bool staysOnItsVertical(const Vec3* points, int n)
{
    for (int i = 1; i < n; i++)
        if (memcmp(&points[i].x, &points[0].x, sizeof(float)) != 0 ||
            memcmp(&points[i].z, &points[0].z, sizeof(float)) != 0)
            return false;
    return true;
}

// store; its fourth lane lands on the next vertex's x, which the next store
// overwrites.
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
// The sweep's state between rings: the transported frame and the two rings.
struct TubeSweep {
    const UnitCircle* circle;
    bool straight;             // the path never leaves its vertical line
    Vec3 n, b, tp;             // normal, binormal, previous tangent
    __m128 ringA[kMaxSides], ringB[kMaxSides];
    __m128* ring;              // the ring of the current point
    __m128* prev;              // the ring of the point before
};

// Builds the initial frame from the first segment.
static void sweepStart(TubeSweep& t, const Vec3* points, int pointCount, int sides)
{
    t.circle = &unitCircles()[sides];
    t.straight = staysOnItsVertical(points, pointCount);
    Vec3 t0 = norm3(sub3(points[1], points[0]));
    Vec3 up = fabsf(t0.y) < kNearVertical ? Vec3{0.0f, 1.0f, 0.0f} : Vec3{1.0f, 0.0f, 0.0f};
    t.n = norm3(cross3(up, t0));
    t.b = cross3(t0, t.n);
    t.tp = t0;
    t.ring = t.ringA;
    t.prev = t.ringB;
}

// Carries the frame to point i and puts its ring in t.ring.
static void sweepRing(TubeSweep& t, const Vec3* points, const float* radii, int i,
                      int pointCount, int sides)
{
    if (i > 0 && !t.straight) {
        Vec3 tn = tangentAt(points, i, pointCount);
        Vec3 axis = cross3(t.tp, tn);
        float len = sqrtf(axis.x * axis.x + axis.y * axis.y + axis.z * axis.z);
        if (len > kMinTurn) {
            float angle = atan2f(len, dot3(t.tp, tn));
            Vec3 a = scale3(axis, 1.0f / len);
            float sn, cs;
            sincosf(angle, &sn, &cs);
            t.n = turnAround(t.n, a, cs, sn);
            t.b = turnAround(t.b, a, cs, sn);
        }
        t.tp = tn;
    }
    // ring[k] = P + N (r cos) + B (r sin), lane by lane in that order:
    // SSE rounds each product and sum exactly as the scalar code does.
    __m128 P = _mm_setr_ps(points[i].x, points[i].y, points[i].z, 0.0f);
    __m128 N = _mm_setr_ps(t.n.x, t.n.y, t.n.z, 0.0f);
    __m128 B = _mm_setr_ps(t.b.x, t.b.y, t.b.z, 0.0f);
    float r = radii[i];
    for (int k = 0; k < sides; k++) {
        __m128 rc = _mm_set1_ps(r * t.circle->c[k]);
        __m128 rs = _mm_set1_ps(r * t.circle->s[k]);
        t.ring[k] = _mm_add_ps(_mm_add_ps(P, _mm_mul_ps(N, rc)), _mm_mul_ps(B, rs));
    }
}

// The current ring becomes the previous one.
static void sweepNext(TubeSweep& t)
{
    __m128* done = t.prev;
    t.prev = t.ring;
    t.ring = done;
}

int tubeVertexCount(int pointCount, int sides)
{
    return 2 * sides * (2 * pointCount - 1);
}

void sweepTube(VertexStream& s, const Vec3* points, const float* radii,
               int pointCount, int sides)
{
    if (pointCount < 2 || sides < 1 || sides > kMaxSides) return;
    TubeSweep t;
    sweepStart(t, points, pointCount, sides);
    for (int i = 0; i < pointCount; i++) {
        sweepRing(t, points, radii, i, pointCount, sides);
        float* p = streamSpace(s);
        float* end = writeRing(p, t.ring, i >= 1 ? t.prev : nullptr, sides);
        streamAdvance(s, (int)(end - p));
        sweepNext(t);
    }
}

// The tube ring by ring, each ring's room reserved on its own: the path of a
// batch near its budget, which stops after the last ring that fitted.
static bool appendTubeByRings(LineBatch& batch, const Vec3* points, const float* radii,
                              int pointCount, int sides, const Rgb& colour)
{
    TubeSweep t;
    sweepStart(t, points, pointCount, sides);
    float ringFloats[kStreamSlackFloats];
    for (int i = 0; i < pointCount; i++) {
        sweepRing(t, points, radii, i, pointCount, sides);
        if (!batchEnsure(&batch, 4 * sides)) return false;
        float* end = writeRing(ringFloats, t.ring, i >= 1 ? t.prev : nullptr, sides);
        int vertices = (int)(end - ringFloats) / 3;
        memcpy(batch.pos + 3 * batch.count, ringFloats, (size_t)vertices * 3 * sizeof(float));
        for (int v = batch.count; v < batch.count + vertices; v++) {
            batch.col[3 * v] = colour.r;
            batch.col[3 * v + 1] = colour.g;
            batch.col[3 * v + 2] = colour.b;
        }
        batch.count += vertices;
        sweepNext(t);
    }
    return true;
}

bool appendTube(LineBatch& batch, const Vec3* points, const float* radii,
                int pointCount, int sides, const Rgb& colour)
{
    if (pointCount < 2 || sides < 1 || sides > kMaxSides) return true;
    int vertices = tubeVertexCount(pointCount, sides);
    if (!batchEnsure(&batch, vertices))
        return appendTubeByRings(batch, points, radii, pointCount, sides, colour);
    VertexStream s;
    streamBegin(s, batch.pos + 3 * batch.count);
    sweepTube(s, points, radii, pointCount, sides);
    streamEnd(s);
    fillColour(batch.col, batch.count, batch.count + vertices, colour);
    batch.count += vertices;
    return true;
}
