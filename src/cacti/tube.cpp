// cacti/tube.cpp -- the parallel-transport tube sweep behind every trunk and arm.
//
// The frame (T, N, B) starts from the first segment and is then only ever
// turned, by the smallest rotation taking one tangent onto the next, so rings
// along a bending path stay aligned and the joins run along the path.
//
// This is the hot loop of every cactus rebuild, so it avoids work whose
// result is known: the ring directions come from one unit circle per side
// count (the same sincosf of the same angle, so the same bits), the frame
// is never turned along a stretch of path that stays on one vertical line
// (a whole trunk, an arm's rise), and the whole tube is reserved at once
// and written in place through a VertexStream, with no check per segment.
//
// The frame is carried a block of points ahead of the rings: the turns'
// library calls depend only on the path, so a block's atan2f and sincosf
// calls run side by side, and only the cheap rotations wait on each other.
// The rings are then written by the widest writer the processor has (see
// cacti/tube_ring.h).
#include "cacti/tube.h"

#include <cmath>            // Required for: sincosf(), atan2f(), sqrtf(), fabsf()
#include <cstring>          // Required for: memcmp(), memcpy()
#include <emmintrin.h>      // Required for: SSE2 intrinsics

#include "cacti/tube_ring.h"

// Whether this processor and its system run AVX2 code.
static bool cpuHasAvx2()
{
    __builtin_cpu_init();   // may run before the library's own initialiser
    return __builtin_cpu_supports("avx2");
}

bool g_tubeWide = cpuHasAvx2();

// Starting tangents closer to vertical than this (about 8 degrees) take the x
// axis as the reference, since crossing with the y axis would be ill-conditioned.
static const float kNearVertical = 0.99f;

// Tangent changes smaller than this are treated as no turn at all, which also
// covers a path that doubles back (the cross product vanishes there).
static const float kMinTurn = 0.00001f;

// The ring directions of every side count 1..kMaxSides, computed once.
const UnitCircle* unitCircles()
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
static inline __attribute__((always_inline)) Vec3 unitTangent(Vec3 v)
{
    float len = sqrtf(v.x * v.x + v.y * v.y + v.z * v.z);
    if (len < 1e-6f) return {0.0f, 1.0f, 0.0f};
    float k = 1.0f / len;
    return {v.x * k, v.y * k, v.z * k};
}

// Unit tangent at point i of n: a central difference inside the path, the
// last segment at its end, the first segment at its start.
static inline __attribute__((always_inline)) Vec3 tangentAt(const Vec3* points, int i, int n)
{
    if (i == 0) return unitTangent(sub3(points[1], points[0]));
    if (i < n - 1) return unitTangent(sub3(points[i + 1], points[i - 1]));
    return unitTangent(sub3(points[i], points[i - 1]));
}

// v turned about the unit axis a by the angle whose cosine and sine are cs
// and sn: rotateAround's arithmetic with its sincosf taken once for N and B.
static inline __attribute__((always_inline)) Vec3 turnAround(Vec3 v, Vec3 a, float cs, float sn)
{
    float k = dot3(a, v) * (1.0f - cs);
    Vec3 c = cross3(a, v);
    return {v.x * cs + c.x * sn + a.x * k,
            v.y * cs + c.y * sn + a.y * k,
            v.z * cs + c.z * sn + a.z * k};
}

// The first point from which the frame never turns again. Where points
// m .. n-1 share their x and z bit for bit, every tangent made from those
// points alone has zero x and z (or NaN ones), the cross product of two such
// tangents has no length above kMinTurn, and the frame stays as it is: from
// point 1 on when the whole path is one vertical line (m = 0, a trunk), else
// from point m + 2, whose tangent and the one before are both made from the
// line (an arm's rise).
static int turnsEndAt(const Vec3* points, int n)
{
    int m = n - 1;
    while (m > 0 && memcmp(&points[m - 1].x, &points[n - 1].x, sizeof(float)) == 0 &&
           memcmp(&points[m - 1].z, &points[n - 1].z, sizeof(float)) == 0)
        m--;
    if (m == 0) return 1;
    return m + 2 < n ? m + 2 : n;
}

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

// Turns are worked out this many points ahead of the rings, so that the
// library calls of neighbouring points, which depend only on the path, run
// side by side instead of each waiting for the ring before it.
static const int kTurnBlock = 16;

// How the frame turns on arriving at one point: not at all, or about the
// unit axis a by the angle whose cosine and sine are cs and sn.
struct FrameTurn {
    bool turns;
    Vec3 a;
    float cs, sn;
};

// The frame carried along the path from block to block.
struct TubeFrame {
    int stillFrom;             // the frame never turns at this point or later
    Vec3 n, b, tp;             // normal, binormal, tangent of the last point reached
};

// Builds the initial frame from the first segment.
static void frameStart(TubeFrame& t, const Vec3* points, int pointCount)
{
    t.stillFrom = turnsEndAt(points, pointCount);
    Vec3 t0 = norm3(sub3(points[1], points[0]));
    Vec3 up = fabsf(t0.y) < kNearVertical ? Vec3{0.0f, 1.0f, 0.0f} : Vec3{1.0f, 0.0f, 0.0f};
    t.n = norm3(cross3(up, t0));
    t.b = cross3(t0, t.n);
    t.tp = t0;
}

// Works out the turns on arriving at points from .. from + count - 1, each
// from its tangent and the one before: first every axis and the two terms
// of its angle, then every atan2f, then every sincosf. Point 0 never turns.
static void planTurns(TubeFrame& t, FrameTurn* turn, const Vec3* points, int from, int count,
                      int pointCount)
{
    float len[kTurnBlock], along[kTurnBlock], angle[kTurnBlock];
    for (int j = 0; j < count; j++) {
        FrameTurn& f = turn[j];
        f.turns = false;
        if (from + j == 0) continue;
        Vec3 tn = tangentAt(points, from + j, pointCount);
        Vec3 axis = cross3(t.tp, tn);
        len[j] = sqrtf(axis.x * axis.x + axis.y * axis.y + axis.z * axis.z);
        f.turns = len[j] > kMinTurn;
        if (f.turns) {
            along[j] = dot3(t.tp, tn);
            f.a = scale3(axis, 1.0f / len[j]);
        }
        t.tp = tn;
    }
    for (int j = 0; j < count; j++)
        if (turn[j].turns) angle[j] = atan2f(len[j], along[j]);
    for (int j = 0; j < count; j++)
        if (turn[j].turns) sincosf(angle[j], &turn[j].sn, &turn[j].cs);
}

// Carries the frame through points from .. from + count - 1 and lays out
// each one's ring in frames[0 .. count).
static void frameBlock(TubeFrame& t, RingFrame* frames, const Vec3* points, const float* radii,
                       int from, int count, int pointCount)
{
    FrameTurn turn[kTurnBlock];
    int turning = t.stillFrom - from;   // points of the block that may turn
    if (turning > count) turning = count;
    if (turning > 0) planTurns(t, turn, points, from, turning, pointCount);
    for (int j = 0; j < count; j++) {
        if (j < turning && turn[j].turns) {
            t.n = turnAround(t.n, turn[j].a, turn[j].cs, turn[j].sn);
            t.b = turnAround(t.b, turn[j].a, turn[j].cs, turn[j].sn);
        }
        const Vec3& p = points[from + j];
        frames[j] = {{p.x, p.y, p.z, 0.0f}, {t.n.x, t.n.y, t.n.z, 0.0f},
                     {t.b.x, t.b.y, t.b.z, 0.0f}, radii[from + j]};
    }
}

// Puts the ring of frame f in ring: vertex k is P + N (r cos) + B (r sin),
// lane by lane in that order, which SSE rounds exactly as the scalar code.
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

// The four-lane writer: rings frames[1 .. count] into s, the first joined
// to the ring of frames[0] when joined is true.
static void sweepRingsNarrow(VertexStream& s, const RingFrame* frames, int count, bool joined,
                             const UnitCircle& circle, int sides)
{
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

int tubeVertexCount(int pointCount, int sides)
{
    return 2 * sides * (2 * pointCount - 1);
}

void sweepTube(VertexStream& s, const Vec3* points, const float* radii,
               int pointCount, int sides)
{
    if (pointCount < 2 || sides < 1 || sides > kMaxSides) return;
    const UnitCircle& circle = unitCircles()[sides];
    TubeFrame t;
    frameStart(t, points, pointCount);
    // frames[0] is the ring before the block: the last of the block before.
    RingFrame frames[kTurnBlock + 1];
    for (int from = 0; from < pointCount; from += kTurnBlock) {
        int count = pointCount - from < kTurnBlock ? pointCount - from : kTurnBlock;
        frameBlock(t, frames + 1, points, radii, from, count, pointCount);
        if (g_tubeWide) sweepRingsWide(s, frames, count, from > 0, sides);
        else sweepRingsNarrow(s, frames, count, from > 0, circle, sides);
        frames[0] = frames[count];
    }
}

// The tube ring by ring, each ring's room reserved on its own: the path of a
// batch near its budget, which stops after the last ring that fitted.
static bool appendTubeByRings(LineBatch& batch, const Vec3* points, const float* radii,
                              int pointCount, int sides, const Rgb& colour)
{
    const UnitCircle& circle = unitCircles()[sides];
    TubeFrame t;
    frameStart(t, points, pointCount);
    RingFrame frames[kTurnBlock];
    __m128 ringA[kMaxSides], ringB[kMaxSides];
    __m128* ring = ringA;
    __m128* prev = ringB;
    float ringFloats[kStreamSlackFloats];
    for (int i = 0; i < pointCount; i++) {
        if (i % kTurnBlock == 0) {
            int count = pointCount - i < kTurnBlock ? pointCount - i : kTurnBlock;
            frameBlock(t, frames, points, radii, i, count, pointCount);
        }
        ringOf(ring, frames[i % kTurnBlock], circle, sides);
        if (!batchEnsure(&batch, 4 * sides)) return false;
        float* end = writeRing(ringFloats, ring, i >= 1 ? prev : nullptr, sides);
        int vertices = (int)(end - ringFloats) / 3;
        memcpy(batch.pos + 3 * batch.count, ringFloats, (size_t)vertices * 3 * sizeof(float));
        fillColour(batch.col, batch.count, batch.count + vertices, colour);
        batch.count += vertices;
        __m128* done = prev;
        prev = ring;
        ring = done;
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
    streamBegin(s, batch.pos + 3 * batch.count, 3L * vertices);
    sweepTube(s, points, radii, pointCount, sides);
    fillColour(batch.col, batch.count, batch.count + vertices, colour);
    batch.count += vertices;
    return true;
}
