// cacti/cactus.cpp -- one cactus: a tapering trunk with a rounded top and its arms.
//
// Plain form: buildCactusPlain (cacti/cactus_plain.cpp). Everything but the
// level of detail is drawn from latticeHash of the floored foot and the
// cactus settings, so a cactus looks the same in every rebuild. A rebuild
// builds thousands of cacti, so here the whole cactus is reserved in the
// batch at once, its size known from its shape before a single ring, and
// the elbow's fixed angles are taken from a table.
#include "cacti/cactus.h"

#include <cmath>            // Required for: floorf(), truncf(), sqrtf(), fmaxf(), cosf(), sinf(), lround()
#include <cstdint>          // Required for: int32_t, uint32_t

#include "state/settings.h"  // Required for: S, kArmsCeiling
#include "cacti/tube.h"      // Required for: sweepTube(), appendTube(), tubeVertexCount()
#include "render/vecmath.h"  // Required for: kPi, kTwoPi
#include "terrain/height.h"  // Required for: terrainHeight()
#include "terrain/noise.h"   // Required for: latticeHash()

// The scratch arrays' size, and so the most rings a trunk may have.
static const int kMaxTrunkPoints = 64;
static const int kMinTrunkPoints = 3;
// An arm is a seven-point quarter-circle elbow and a five-point rise.
static const int kElbowPoints = 7;
static const int kArmPoints = 12;

// Level-of-detail bands by horizontal distance from the camera.
static const float kNearDist = 90.0f;
static const float kMiddleDist = 160.0f;

// The top 8 % of the trunk is rounded off along a quarter ellipse.
static const float kRoundFrom = 0.92f;
static const float kRoundSpan = 0.08f;
// No ring is thinner than this, so the tip stays a visible dot of lines.
static const float kMinRadius = 0.02f;

// Sines and cosines of the elbow's seven fixed angles, computed once with the
// same sinf and cosf as ever, so the same bits.
struct ElbowAngles {
    float s[kElbowPoints];
    float c[kElbowPoints];
};

// The elbow table.
static const ElbowAngles& elbowAngles()
{
    static const ElbowAngles table = [] {
        ElbowAngles t;
        for (int j = 0; j < kElbowPoints; j++) {
            // Through a volatile so that the compiler cannot fold the call
            // into a constant of its own rounding: the library call it is.
            volatile float theta = ((float)j / 6.0f) * kPi * 0.5f;
            t.s[j] = sinf(theta);
            t.c[j] = cosf(theta);
        }
        return t;
    }();
    return table;
}

// Height and relative size of the cactus whose foot hashes to h.
float cactusHeight(uint32_t h, float* t)
{
    float u = (float)(h & 0xFFFFu) / 65535.0f;
    float mid = (S.cactusMinSize + S.cactusMaxSize) * 0.5f;
    float half = (S.cactusMaxSize - S.cactusMinSize) * 0.5f * S.cactusSizeVar;
    float lo = mid - half;
    float hi = mid + half;
    float range = hi - lo;
    float H = lo + u * range;
    *t = range > 0.001f ? (H - lo) / range : 0.5f;
    return H;
}

// Rings and sides for a cactus of height H at distance dist.
CactusDetail cactusDetail(float H, float dist)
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
int armCount(int maxArms, float t)
{
    long arms = lround((float)maxArms * t);
    if (arms < 0) arms = 0;
    if (arms > maxArms) arms = maxArms;
    if (arms > kArmsCeiling) arms = kArmsCeiling;
    return (int)arms;
}

// The trunk's path: n points from the foot up to height H, tapering to 80 %
// of R and rounded off at the top.
static void trunkPath(Vec3* points, float* radii, float x, float z, float baseY, float H,
                      float R, int n)
{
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
}

// What one cactus is made of, all drawn from its position and the settings.
struct CactusShape {
    int32_t ix, iz;     // the floored foot, which the arms are hashed from
    float H, R;         // height and trunk radius at the foot
    int arms;
    CactusDetail detail;
};

// The shape of the cactus at (x, z) seen from distance dist.
static CactusShape cactusShape(float x, float z, float dist)
{
    CactusShape c;
    c.ix = (int32_t)floorf(x);
    c.iz = (int32_t)floorf(z);
    uint32_t h = latticeHash((int32_t)(3u * (uint32_t)c.ix), (int32_t)(7u * (uint32_t)c.iz));
    float t;
    c.H = cactusHeight(h, &t);
    // A negative maxArms from a configuration file leaves a negative count
    // after the clamps: no arms.
    c.arms = armCount(S.maxArms, t);
    if (c.arms < 0) c.arms = 0;
    c.R = 0.03f * c.H + 0.35f;
    c.detail = cactusDetail(c.H, dist);
    return c;
}

// The path of arm i of the cactus c standing at (x, z, baseY): out of the
// trunk level, up through a quarter circle, then straight up with a tapered tip.
static void armPath(Vec3* points, float* radii, const CactusShape& c, float x, float z,
                    float baseY, int i)
{
    // Hash inputs wrap in 32 bits, as the lattice does everywhere.
    uint32_t ui = (uint32_t)i;
    int32_t hx = (int32_t)(13u * (uint32_t)c.ix + 101u * ui);
    int32_t hz = (int32_t)(17u * (uint32_t)c.iz - 53u * ui);
    uint32_t ha = latticeHash(hx, hz);
    float u1 = (float)(ha & 0xFFFFu) / 65535.0f;
    float u2 = (float)((ha >> 10) & 0xFFFFu) / 65535.0f;

    float H = c.H;
    float phi = (float)i * (kTwoPi / (float)c.arms) + 0.8f * u1;
    float cphi = cosf(phi);
    float sphi = sinf(phi);
    Vec3 out = {cphi, 0.0f, sphi};
    float a = 0.35f + 0.27f * u2;
    float off = 0.7f * (1.0f - 0.2f * a) * c.R;
    Vec3 start = {x + off * cphi, baseY + a * H, z + off * sphi};
    float E = 0.1f * H;
    float L = (0.28f + 0.18f * u1) * H * (1.0f - 0.4f * a);
    float Ra = 0.62f * c.R;

    const ElbowAngles& elbow = elbowAngles();
    for (int j = 0; j < kElbowPoints; j++) {
        points[j] = add3(add3(start, scale3(out, E * elbow.s[j])),
                         Vec3{0.0f, E * (1.0f - elbow.c[j]), 0.0f});
        radii[j] = Ra;
    }
    for (int k = 1; k <= 5; k++) {
        float s = (float)k / 5.0f;
        points[6 + k] = add3(points[6], Vec3{0.0f, L * s, 0.0f});
        radii[6 + k] = s < 0.8f ? Ra : Ra * (1.0f + ((s - 0.8f) / 0.2f) * (-0.82f));
    }
}

// Vertices of the cactus c: its trunk and its arms.
static int shapeVertices(const CactusShape& c)
{
    return tubeVertexCount(c.detail.trunkPoints, c.detail.trunkSides) +
           c.arms * tubeVertexCount(kArmPoints, c.detail.armSides);
}

// Indices of the segments of the cactus c.
static int shapeIndices(const CactusShape& c)
{
    return tubeIndexCount(c.detail.trunkPoints, c.detail.trunkSides) +
           c.arms * tubeIndexCount(kArmPoints, c.detail.armSides);
}

int cactusVertexCount(float x, float z, float dist)
{
    return shapeVertices(cactusShape(x, z, dist));
}

void cactusCounts(float x, float z, float dist, int* vertices, int* indices)
{
    CactusShape c = cactusShape(x, z, dist);
    *vertices = shapeVertices(c);
    *indices = shapeIndices(c);
}

void sweepCactus(VertexStream& s, float x, float z, float dist)
{
    CactusShape c = cactusShape(x, z, dist);
    float baseY = terrainHeight(x, z);
    Vec3 points[kMaxTrunkPoints];
    float radii[kMaxTrunkPoints];
    trunkPath(points, radii, x, z, baseY, c.H, c.R, c.detail.trunkPoints);
    sweepTube(s, points, radii, c.detail.trunkPoints, c.detail.trunkSides);
    for (int i = 0; i < c.arms; i++) {
        armPath(points, radii, c, x, z, baseY, i);
        sweepTube(s, points, radii, kArmPoints, c.detail.armSides);
    }
}

// The cactus tube by tube, each taking what room the batch still has: the
// path of a batch near its budget, which stops where the room ran out.
static bool buildCactusByTubes(LineBatch& batch, const CactusShape& c, float x, float z,
                               const Rgb& colour)
{
    float baseY = terrainHeight(x, z);
    Vec3 points[kMaxTrunkPoints];
    float radii[kMaxTrunkPoints];
    trunkPath(points, radii, x, z, baseY, c.H, c.R, c.detail.trunkPoints);
    if (!appendTube(batch, points, radii, c.detail.trunkPoints, c.detail.trunkSides, colour))
        return false;
    for (int i = 0; i < c.arms; i++) {
        armPath(points, radii, c, x, z, baseY, i);
        if (!appendTube(batch, points, radii, kArmPoints, c.detail.armSides, colour))
            return false;
    }
    return true;
}

bool buildCactus(LineBatch& batch, float x, float z, float dist)
{
    CactusShape c = cactusShape(x, z, dist);
    Rgb colour = hsv2rgb(S.cactusHue, 0.7f, 0.9f);
    int vertices = shapeVertices(c);
    if (!batchReserve(&batch, vertices, shapeIndices(c))) return buildCactusByTubes(batch, c, x, z, colour);
    VertexStream s;
    streamBegin(s, batch.pos + 3 * batch.count, 3L * vertices);
    streamIndices(s, batch.idx + batch.indices, (uint32_t)batch.count);
    sweepCactus(s, x, z, dist);
    fillColour(batch.col, batch.count, batch.count + vertices, colour);
    batch.count += vertices;
    batch.indices += shapeIndices(c);
    return true;
}
