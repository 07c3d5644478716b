// cactus_reference.cpp -- the literal tube sweep, cactus shape and field rebuild.
//
// Kept deliberately plain: every line follows the written arithmetic in its
// order, so that it stays obviously right while the fast forms change.
#include "cactus_reference.h"

#include <cmath>             // Required for: sincosf(), atan2f(), sqrtf(), fabsf(), floorf(), truncf(), fmaxf(), cosf(), sinf(), lround()
#include <cstdint>           // Required for: int32_t, uint32_t

#include "app/camera.h"      // Required for: camPos
#include "app/settings.h"    // Required for: S, g_viewRadius
#include "terrain/height.h"  // Required for: terrainHeight(), g_craters, g_nCraters
#include "terrain/noise.h"   // Required for: latticeHash()

// ---- tube sweep ----------------------------------------------------------
// Rings hold at most this many vertices: the two ring buffers live on the stack.
static const int kMaxSidesRef = 16;

// Starting tangents closer to vertical than this (about 8 degrees) take the x
// axis as the reference, since crossing with the y axis would be ill-conditioned.
static const float kNearVerticalRef = 0.99f;

// Tangent changes smaller than this are treated as no turn at all, which also
// covers a path that doubles back (the cross product vanishes there).
static const float kMinTurnRef = 0.00001f;

// Unit tangent at point i of n: a central difference inside the path, the
// last segment at its end, the first segment at its start.
static Vec3 tangentAtRef(const Vec3* points, int i, int n)
{
    if (i == 0) return norm3(sub3(points[1], points[0]));
    if (i < n - 1) return norm3(sub3(points[i + 1], points[i - 1]));
    return norm3(sub3(points[i], points[i - 1]));
}

// Appends the segments of one ring and, past the first point, its joins to
// the previous ring; false when the batch could not make room.
static bool appendRingRef(LineBatch& batch, const Vec3* ring, const Vec3* prev, bool joins,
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

bool appendTubeScalar(LineBatch& batch, const Vec3* points, const float* radii,
                      int pointCount, int sides, const Rgb& colour)
{
    if (pointCount < 2 || sides < 1 || sides > kMaxSidesRef) return true;

    // Initial frame from the first segment.
    Vec3 t0 = norm3(sub3(points[1], points[0]));
    Vec3 up = fabsf(t0.y) < kNearVerticalRef ? Vec3{0.0f, 1.0f, 0.0f} : Vec3{1.0f, 0.0f, 0.0f};
    Vec3 n = norm3(cross3(up, t0));
    Vec3 b = cross3(t0, n);

    Vec3 ringA[kMaxSidesRef], ringB[kMaxSidesRef];
    Vec3* ring = ringA;
    Vec3* prev = ringB;
    Vec3 tp = t0;
    for (int i = 0; i < pointCount; i++) {
        Vec3 tn = tangentAtRef(points, i, pointCount);
        if (i == 0) {
            tp = tn;
        } else {
            Vec3 axis = cross3(tp, tn);
            float len = sqrtf(axis.x * axis.x + axis.y * axis.y + axis.z * axis.z);
            if (len > kMinTurnRef) {
                float angle = atan2f(len, dot3(tp, tn));
                Vec3 a = scale3(axis, 1.0f / len);
                n = rotateAround(n, a, angle);
                b = rotateAround(b, a, angle);
            }
            tp = tn;
        }

        for (int k = 0; k < sides; k++) {
            float theta = ((float)k * 6.2831855f) / (float)sides;
            float s, c;
            sincosf(theta, &s, &c);
            ring[k] = add3(add3(points[i], scale3(n, radii[i] * c)), scale3(b, radii[i] * s));
        }
        if (!appendRingRef(batch, ring, prev, i >= 1, sides, colour)) return false;

        Vec3* done = prev;
        prev = ring;
        ring = done;
    }
    return true;
}

// ---- cactus shape --------------------------------------------------------
// The scratch arrays' size, and so the most rings a trunk may have.
static const int kMaxTrunkPoints = 64;
static const int kMinTrunkPoints = 3;
// An arm is a seven-point quarter-circle elbow and a five-point rise.
static const int kElbowPoints = 7;
static const int kArmPoints = 12;
// Hard ceiling on arms, whatever maxArms a config file holds.
static const int kMostArms = 12;

// Level-of-detail bands by horizontal distance from the camera.
static const float kNearDist = 90.0f;
static const float kMiddleDist = 160.0f;

// The top 8 % of the trunk is rounded off along a quarter ellipse.
static const float kRoundFrom = 0.92f;
static const float kRoundSpan = 0.08f;
// No ring is thinner than this, so the tip stays a visible dot of lines.
static const float kMinRadius = 0.02f;

// Level of detail of one cactus.
struct CactusDetail {
    int trunkPoints;
    int trunkSides;
    int armSides;
};

// Rings and sides for a cactus of height H at distance dist.
static CactusDetail cactusDetailRef(float H, float dist)
{
    CactusDetail d;
    float n;
    if (dist < kNearDist) {
        n = truncf(H) + 6.0f;
        d.trunkSides = 10;
        d.armSides = 8;
    } else if (dist < kMiddleDist) {
        n = truncf(0.6f * H) + 3.0f;
        d.trunkSides = 7;
        d.armSides = 5;
    } else {
        n = truncf(0.4f * H) + 3.0f;
        d.trunkSides = 5;
        d.armSides = 5;
    }
    // Clamped as a float so that an absurd height from a config file never
    // reaches an out-of-range conversion; NaN lands on the minimum.
    if (!(n >= (float)kMinTrunkPoints)) d.trunkPoints = kMinTrunkPoints;
    else if (n > (float)kMaxTrunkPoints) d.trunkPoints = kMaxTrunkPoints;
    else d.trunkPoints = (int)n;
    return d;
}

// Arm count for maxArms and relative size t, with its clamps in order.
static int armCountRef(int maxArms, float t)
{
    long arms = lround((float)maxArms * t);
    if (arms < 0) arms = 0;
    if (arms > maxArms) arms = maxArms;
    if (arms > kMostArms) arms = kMostArms;
    return (int)arms;
}

// Sweeps the trunk: n points from the foot up to height H, tapering to 80 %
// of R and rounded off at the top.
static bool buildTrunkRef(LineBatch& batch, float x, float z, float baseY, float H, float R,
                       int n, int sides, const Rgb& colour)
{
    Vec3 points[kMaxTrunkPoints];
    float radii[kMaxTrunkPoints];
    for (int i = 0; i < n; i++) {
        float f = (float)i / (float)(n - 1);
        points[i] = {x, baseY + H * f, z};
        float r = R * (1.0f - 0.2f * f);
        if (f > kRoundFrom) {
            float g = (f - kRoundFrom) / kRoundSpan;
            r *= sqrtf(fmaxf(0.0f, 1.0f - g * g));
        }
        radii[i] = fmaxf(r, kMinRadius);
    }
    return appendTubeScalar(batch, points, radii, n, sides, colour);
}

// Sweeps arm i of arms: out of the trunk level, up through a quarter circle,
// then straight up with a tapered tip.
static bool buildArmRef(LineBatch& batch, float x, float z, int32_t ix, int32_t iz, int i, int arms,
                     float baseY, float H, float R, int sides, const Rgb& colour)
{
    // Hash inputs wrap in 32 bits, as the lattice does everywhere.
    uint32_t ui = (uint32_t)i;
    int32_t hx = (int32_t)(13u * (uint32_t)ix + 101u * ui);
    int32_t hz = (int32_t)(17u * (uint32_t)iz - 53u * ui);
    uint32_t ha = latticeHash(hx, hz);
    float u1 = (float)(ha & 0xFFFFu) / 65535.0f;
    float u2 = (float)((ha >> 10) & 0xFFFFu) / 65535.0f;

    float phi = (float)i * (6.2831855f / (float)arms) + 0.8f * u1;
    Vec3 out = {cosf(phi), 0.0f, sinf(phi)};
    float a = 0.35f + 0.27f * u2;
    float off = 0.7f * (1.0f - 0.2f * a) * R;
    Vec3 start = {x + off * cosf(phi), baseY + a * H, z + off * sinf(phi)};
    float E = 0.1f * H;
    float L = (0.28f + 0.18f * u1) * H * (1.0f - 0.4f * a);
    float Ra = 0.62f * R;

    Vec3 points[kArmPoints];
    float radii[kArmPoints];
    for (int j = 0; j < kElbowPoints; j++) {
        float theta = ((float)j / 6.0f) * 3.1415927f * 0.5f;
        points[j] = add3(add3(start, scale3(out, E * sinf(theta))),
                         Vec3{0.0f, E * (1.0f - cosf(theta)), 0.0f});
        radii[j] = Ra;
    }
    for (int k = 1; k <= 5; k++) {
        float s = (float)k / 5.0f;
        points[6 + k] = add3(points[6], Vec3{0.0f, L * s, 0.0f});
        radii[6 + k] = s < 0.8f ? Ra : Ra * (1.0f + ((s - 0.8f) / 0.2f) * (-0.82f));
    }
    return appendTubeScalar(batch, points, radii, kArmPoints, sides, colour);
}

bool buildCactusScalar(LineBatch& batch, float x, float z, float dist)
{
    int32_t ix = (int32_t)floorf(x);
    int32_t iz = (int32_t)floorf(z);
    uint32_t h = latticeHash((int32_t)(3u * (uint32_t)ix), (int32_t)(7u * (uint32_t)iz));
    float u = (float)(h & 0xFFFFu) / 65535.0f;

    float mid = (S.cactusMinSize + S.cactusMaxSize) * 0.5f;
    float half = (S.cactusMaxSize - S.cactusMinSize) * 0.5f * S.cactusSizeVar;
    float lo = mid - half;
    float hi = mid + half;
    float range = hi - lo;
    float H = lo + u * range;
    float t = range > 0.001f ? (H - lo) / range : 0.5f;
    int arms = armCountRef(S.maxArms, t);
    float baseY = terrainHeight(x, z);
    float R = 0.03f * H + 0.35f;
    Rgb colour = hsv2rgb(S.cactusHue, 0.7f, 0.9f);
    CactusDetail d = cactusDetailRef(H, dist);

    if (!buildTrunkRef(batch, x, z, baseY, H, R, d.trunkPoints, d.trunkSides, colour)) return false;
    for (int i = 0; i < arms; i++)
        if (!buildArmRef(batch, x, z, ix, iz, i, arms, baseY, H, R, d.armSides, colour)) return false;
    return true;
}

// ---- cactus field --------------------------------------------------------
// Cells are 3 x 3 world units.
static const float kCellSize = 3.0f;
// A cactus stands within 0.35 of a cell from its centre, so never outside it.
static const float kJitter = 0.7f;
// The margin is this share of the render distance, but never below kMinMargin.
static const float kMarginShare = 0.12f;
static const float kMinMargin = 16.0f;

// a * i + b on the lattice, wrapping in 32 bits like every hash input.
static int32_t cellHashInputRef(uint32_t a, int32_t i, uint32_t b)
{
    return (int32_t)(a * (uint32_t)i + b);
}

// latticeHash reduced by its low 24 bits to a fraction in 0..1.
static float cellFractionRef(int32_t i, int32_t j)
{
    return (float)(latticeHash(i, j) & 0xFFFFFFu) / 16777215.0f;
}

// True when (px, pz) lies strictly inside a crater.
static bool insideCraterRef(float px, float pz)
{
    for (int c = 0; c < g_nCraters; c++) {
        float dx = px - g_craters[c].x;
        float dz = pz - g_craters[c].z;
        if (dx * dx + dz * dz < g_craters[c].radius * g_craters[c].radius) return true;
    }
    return false;
}

// Builds the cactus of cell (ix, iz) if it has one within reach R of the
// camera; false once the batch can take no more.
static bool buildCellRef(LineBatch* batch, int32_t ix, int32_t iz, float cx, float cz, float R)
{
    float p = cellFractionRef(cellHashInputRef(991u, ix, 7u), cellHashInputRef(787u, iz, 13u));
    if (p >= S.cactusFreq) return true;
    float jx = cellFractionRef(cellHashInputRef(5u, ix, 1u), cellHashInputRef(9u, iz, 2u));
    float jz = cellFractionRef(cellHashInputRef(11u, ix, 3u), cellHashInputRef(3u, iz, 4u));
    float px = ((float)ix + 0.5f) * kCellSize + (jx - 0.5f) * kCellSize * kJitter;
    float pz = ((float)iz + 0.5f) * kCellSize + (jz - 0.5f) * kCellSize * kJitter;
    float d2 = (px - cx) * (px - cx) + (pz - cz) * (pz - cz);
    if (d2 > R * R) return true;
    if (insideCraterRef(px, pz)) return true;
    return buildCactusScalar(*batch, px, pz, sqrtf(d2));
}

// Empties batch and refills it row by row (increasing z, then x) with every
// cactus within reach of camPos; stops, keeping what it wrote, when full.
void rebuildCactusFieldScalar(LineBatch* batch)
{
    float V = g_viewRadius;
    float cx = camPos.x;
    float cz = camPos.z;
    float D = fmaxf(kMarginShare * V, kMinMargin);
    float R = V + D;
    batch->count = 0;
    int32_t iz0 = (int32_t)floorf((cz - R) / kCellSize);
    int32_t ix0 = (int32_t)floorf((cx - R) / kCellSize);
    for (int32_t iz = iz0; kCellSize * (float)iz <= cz + R; iz++)
        for (int32_t ix = ix0; kCellSize * (float)ix <= cx + R; ix++)
            if (!buildCellRef(batch, ix, iz, cx, cz, R)) return;
}
