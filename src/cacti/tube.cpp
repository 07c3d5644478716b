// cacti/tube.cpp -- the parallel-transport tube sweep behind every trunk and arm.
//
// The frame (T, N, B) starts from the first segment and is then only ever
// turned, by the smallest rotation taking one tangent onto the next, so rings
// along a bending path stay aligned and the joins run along the path.
//
// This is the hot loop of every cactus rebuild, so it avoids work whose
// result is known: the ring directions come from one unit circle per side
// count (the same sincosf of the same angle, so the same bits), a path that
// never leaves its vertical line is never turned, and a whole ring is written
// after one room check instead of one per segment.
#include "cacti/tube.h"

#include <cmath>            // Required for: sincosf(), atan2f(), sqrtf(), fabsf()
#include <cstdint>          // Required for: uintptr_t
#include <cstring>          // Required for: memcmp()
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

// Writes `vertices` copies of colour from c on. The colours are not read
// again by this rebuild, so the aligned middle goes out as streaming stores
// that skip the cache, twelve floats (four vertices) to a round.
static void fillColour(float* c, int vertices, const Rgb& colour)
{
    const float rgb[3] = {colour.r, colour.g, colour.b};
    float* end = c + 3 * vertices;
    int phase = 0;
    while (c < end && ((uintptr_t)c & 15) != 0) {
        *c++ = rgb[phase];
        phase = phase == 2 ? 0 : phase + 1;
    }
    float pattern[12];
    for (int k = 0; k < 12; k++) pattern[k] = rgb[(phase + k) % 3];
    __m128 a = _mm_loadu_ps(pattern), b = _mm_loadu_ps(pattern + 4), d = _mm_loadu_ps(pattern + 8);
    for (; end - c >= 12; c += 12) {
        _mm_stream_ps(c, a);
        _mm_stream_ps(c + 4, b);
        _mm_stream_ps(c + 8, d);
    }
    while (c < end) {
        *c++ = rgb[phase];
        phase = phase == 2 ? 0 : phase + 1;
    }
}

// Writes vertex v (x, y, z in its first three lanes) at p as one 16-byte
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
// Vertices a tube stages before they go to the batch: 24 KB on the stack.
static const int kStageVertices = 2048;

// Copies n floats from the stage to dst. The batch is not read again by
// this rebuild, so the aligned middle goes out as streaming stores that skip
// the cache instead of fetching every line before overwriting it.
static void streamOut(float* dst, const float* src, int n)
{
    int k = 0;
    for (; k < n && ((uintptr_t)(dst + k) & 15) != 0; k++) dst[k] = src[k];
    for (; k + 4 <= n; k += 4) _mm_stream_ps(dst + k, _mm_loadu_ps(src + k));
    for (; k < n; k++) dst[k] = src[k];
}

bool appendTube(LineBatch& batch, const Vec3* points, const float* radii,
                int pointCount, int sides, const Rgb& colour)
{
    if (pointCount < 2 || sides < 1 || sides > kMaxSides) return true;
    const UnitCircle& circle = unitCircles()[sides];
    bool straight = staysOnItsVertical(points, pointCount);

    // The whole tube in one reservation; should it be refused near the
    // budget, the rings below still take one by one what room there is.
    batchEnsure(&batch, 2 * sides * (2 * pointCount - 1));

    // Initial frame from the first segment.
    Vec3 t0 = norm3(sub3(points[1], points[0]));
    Vec3 up = fabsf(t0.y) < kNearVertical ? Vec3{0.0f, 1.0f, 0.0f} : Vec3{1.0f, 0.0f, 0.0f};
    Vec3 n = norm3(cross3(up, t0));
    Vec3 b = cross3(t0, n);

    __m128 ringA[kMaxSides], ringB[kMaxSides];
    __m128* ring = ringA;
    __m128* prev = ringB;
    Vec3 tp = t0;
    int first = batch.count;
    int flushed = first;          // vertices of the tube already in the batch
    float stage[3 * kStageVertices + 4];   // one spilled lane past the end
    bool whole = true;
    for (int i = 0; i < pointCount; i++) {
        if (i > 0 && !straight) {
            Vec3 tn = tangentAt(points, i, pointCount);
            Vec3 axis = cross3(tp, tn);
            float len = sqrtf(axis.x * axis.x + axis.y * axis.y + axis.z * axis.z);
            if (len > kMinTurn) {
                float angle = atan2f(len, dot3(tp, tn));
                Vec3 a = scale3(axis, 1.0f / len);
                float sn, cs;
                sincosf(angle, &sn, &cs);
                n = turnAround(n, a, cs, sn);
                b = turnAround(b, a, cs, sn);
            }
            tp = tn;
        }

        // ring[k] = P + N (r cos) + B (r sin), lane by lane in that order:
        // SSE rounds each product and sum exactly as the scalar code does.
        __m128 P = _mm_setr_ps(points[i].x, points[i].y, points[i].z, 0.0f);
        __m128 N = _mm_setr_ps(n.x, n.y, n.z, 0.0f);
        __m128 B = _mm_setr_ps(b.x, b.y, b.z, 0.0f);
        float r = radii[i];
        for (int k = 0; k < sides; k++) {
            __m128 rc = _mm_set1_ps(r * circle.c[k]);
            __m128 rs = _mm_set1_ps(r * circle.s[k]);
            ring[k] = _mm_add_ps(_mm_add_ps(P, _mm_mul_ps(N, rc)), _mm_mul_ps(B, rs));
        }

        // Room for the ring and its joins, as one reservation per ring; a
        // cactus has usually reserved all its tubes already.
        if (batch.count + 4 * sides > batch.cap && !batchEnsure(&batch, 4 * sides)) {
            whole = false;
            break;
        }
        if (batch.count - flushed + 4 * sides > kStageVertices) {
            streamOut(batch.pos + 3 * flushed, stage, 3 * (batch.count - flushed));
            flushed = batch.count;
        }
        float* p = stage + 3 * (batch.count - flushed);
        float* end = writeRing(p, ring, i >= 1 ? prev : nullptr, sides);
        batch.count += (int)((end - p) / 3);

        __m128* done = prev;
        prev = ring;
        ring = done;
    }
    streamOut(batch.pos + 3 * flushed, stage, 3 * (batch.count - flushed));
    fillColour(batch.col + 3 * first, batch.count - first, colour);
    _mm_sfence();   // the streamed stores are ordered before anything after
    return whole;
}
