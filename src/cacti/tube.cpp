// cacti/tube.cpp -- the parallel-transport tube sweep behind every trunk and arm.
//
// Plain form: appendTubePlain (cacti/tube_plain.cpp). The frame (T, N, B) starts from the first segment and is then only ever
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
// The rings are then written by the widest ring writer the processor has
// (cacti/tube_ring.h), each ring vertex once; this file carries the frame
// and names the segments between the vertices, in the plain sweep's order.
#include "cacti/tube.h"

#include <cmath>            // Required for: sincosf(), atan2f(), sqrtf(), fabsf()
#include <cstdint>          // Required for: uint32_t
#include <cstring>          // Required for: memcmp()

#include "cacti/tube_ring.h"  // Required for: RingFrame, the ring writers
#include "render/processor.h" // Required for: g_lanes

// Starting tangents closer to vertical than this (about 8 degrees) take the x
// axis as the reference, since crossing with the y axis would be ill-conditioned.
static const float kNearVertical = 0.99f;

// Tangent changes smaller than this are treated as no turn at all, which also
// covers a path that doubles back (the cross product vanishes there).
static const float kMinTurn = 0.00001f;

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

// Lays out the rings of the block of points from onward in frames[1..];
// returns how many rings the block has.
static int nextBlock(TubeFrame& t, RingFrame* frames, const Vec3* points, const float* radii,
                     int from, int pointCount)
{
    int count = pointCount - from < kTurnBlock ? pointCount - from : kTurnBlock;
    frameBlock(t, frames + 1, points, radii, from, count, pointCount);
    return count;
}

int tubeVertexCount(int pointCount, int sides)
{
    return sides * pointCount;
}

int tubeIndexCount(int pointCount, int sides)
{
    return 2 * sides * (2 * pointCount - 1);
}

// The segments of one ring as offsets from its first vertex, for every side
// count 1..kMaxSides: its sides (the last closing back to its first vertex),
// then the joins from each vertex of the ring before (offsets below zero,
// wrapping as unsigned numbers do) to the same vertex of this one.
struct RingPattern {
    uint32_t offset[4 * kMaxSides];
};

static const RingPattern* ringPatterns()
{
    static const struct Table { RingPattern of[kMaxSides + 1]; } table = [] {
        Table t = {};
        for (int sides = 1; sides <= kMaxSides; sides++) {
            uint32_t* o = t.of[sides].offset;
            for (int k = 0; k < sides; k++) {
                o[2 * k] = (uint32_t)k;
                o[2 * k + 1] = (uint32_t)(k + 1 < sides ? k + 1 : 0);
                o[2 * sides + 2 * k] = (uint32_t)k - (uint32_t)sides;
                o[2 * sides + 2 * k + 1] = (uint32_t)k;
            }
        }
        return t;
    }();
    return table.of;
}

// The segments of the ring whose first vertex is number ring, joined to the
// ring before when joined is set; returns the end of what it wrote. Four
// indices at a time, a block the compiler writes with one wide store, then
// the two an odd side count leaves.
static uint32_t* ringIndices(uint32_t* __restrict idx, uint32_t ring, bool joined, int sides)
{
    const uint32_t* __restrict o = ringPatterns()[sides].offset;
    int n = joined ? 4 * sides : 2 * sides;
    int m = 0;
    for (; m + 4 <= n; m += 4)
        for (int l = 0; l < 4; l++) idx[m + l] = ring + o[m + l];
    for (; m < n; m++) idx[m] = ring + o[m];
    return idx + n;
}

// The segments of a whole tube, its rings numbered from s.vertex on, at s.idx.
static void tubeIndices(VertexStream& s, int pointCount, int sides)
{
    for (int i = 0; i < pointCount; i++)
        s.idx = ringIndices(s.idx, s.vertex + (uint32_t)(i * sides), i > 0, sides);
    s.vertex += (uint32_t)(pointCount * sides);
}

// Rings frames[1..count] into s by the widest ring writer this processor has.
static void writeRings(VertexStream& s, const RingFrame* frames, int count, int sides)
{
#ifdef MIRAZHUL_X86_LANES
    if (g_lanes >= 8) return sweepRingsAvx2(s, frames, count, sides);
    if (g_lanes >= 4) return sweepRingsSse2(s, frames, count, sides);
#endif
    sweepRings(s, frames, count, sides);
}

void sweepTube(VertexStream& s, const Vec3* points, const float* radii,
               int pointCount, int sides)
{
    if (pointCount < 2 || sides < 1 || sides > kMaxSides) return;
    TubeFrame t;
    frameStart(t, points, pointCount);
    RingFrame frames[kTurnBlock + 1];   // the block's rings in frames[1..]
    for (int from = 0; from < pointCount; from += kTurnBlock) {
        int count = nextBlock(t, frames, points, radii, from, pointCount);
        writeRings(s, frames, count, sides);
    }
    tubeIndices(s, pointCount, sides);
}

// The tube ring by ring, each ring's room reserved on its own: the path of a
// batch near its budget, which stops after the last ring that fitted.
static bool appendTubeByRings(LineBatch& batch, const Vec3* points, const float* radii,
                              int pointCount, int sides, const Rgb& colour)
{
    TubeFrame t;
    frameStart(t, points, pointCount);
    RingFrame frames[kTurnBlock + 1];
    for (int from = 0; from < pointCount; from += kTurnBlock) {
        int count = nextBlock(t, frames, points, radii, from, pointCount);
        for (int j = 1; j <= count; j++) {
            if (!batchReserve(&batch, sides, 4 * sides)) return false;
            VertexStream s;
            streamBegin(s, batch.pos + 3 * batch.count, 3L * sides);
            writeRings(s, frames + j - 1, 1, sides);
            uint32_t* end = ringIndices(batch.idx + batch.indices, (uint32_t)batch.count,
                                        from + j > 1, sides);
            fillColour(batch.col, batch.count, batch.count + sides, colour);
            batch.count += sides;
            batch.indices = (int)(end - batch.idx);
        }
    }
    return true;
}

bool appendTube(LineBatch& batch, const Vec3* points, const float* radii,
                int pointCount, int sides, const Rgb& colour)
{
    if (pointCount < 2 || sides < 1 || sides > kMaxSides) return true;
    int vertices = tubeVertexCount(pointCount, sides);
    if (!batchReserve(&batch, vertices, tubeIndexCount(pointCount, sides)))
        return appendTubeByRings(batch, points, radii, pointCount, sides, colour);
    VertexStream s;
    streamBegin(s, batch.pos + 3 * batch.count, 3L * vertices);
    streamIndices(s, batch.idx + batch.indices, (uint32_t)batch.count);
    sweepTube(s, points, radii, pointCount, sides);
    fillColour(batch.col, batch.count, batch.count + vertices, colour);
    batch.count += vertices;
    batch.indices += tubeIndexCount(pointCount, sides);
    return true;
}
