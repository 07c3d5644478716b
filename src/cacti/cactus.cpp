// cacti/cactus.cpp -- one cactus: a tapering trunk with a rounded top and its arms.
//
// Everything but the level of detail is drawn from latticeHash of the floored
// foot and the cactus settings, so a cactus looks the same in every rebuild.
// A rebuild builds thousands of them, so the whole cactus is reserved in the
// batch at once and the elbow's fixed angles are taken from a table.
#include "cacti/cactus.h"

#include <cmath>            // Required for: floorf(), truncf(), sqrtf(), fmaxf(), cosf(), sinf(), lround()
#include <cstdint>          // Required for: int32_t, uint32_t

#include "app/settings.h"
#include "cacti/tube.h"
#include "terrain/height.h"
#include "terrain/noise.h"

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
            volatile float theta = ((float)j / 6.0f) * 3.1415927f * 0.5f;
            t.s[j] = sinf(theta);
            t.c[j] = cosf(theta);
        }
        return t;
    }();
    return table;
}

// Vertices appendTube writes for a tube of n points and the given sides.
static int tubeVertices(int n, int sides)
{
    return 2 * sides * (2 * n - 1);
}

// Level of detail of one cactus.
struct CactusDetail {
    int trunkPoints;
    int trunkSides;
    int armSides;
};

// Rings and sides for a cactus of height H at distance dist.
static CactusDetail cactusDetail(float H, float dist)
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
static int armCount(int maxArms, float t)
{
    long arms = lround((float)maxArms * t);
    if (arms < 0) arms = 0;
    if (arms > maxArms) arms = maxArms;
    if (arms > kMostArms) arms = kMostArms;
    return (int)arms;
}

// Sweeps the trunk: n points from the foot up to height H, tapering to 80 %
// of R and rounded off at the top.
static bool buildTrunk(LineBatch& batch, float x, float z, float baseY, float H, float R,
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
    return appendTube(batch, points, radii, n, sides, colour);
}

// Sweeps arm i of arms: out of the trunk level, up through a quarter circle,
// then straight up with a tapered tip.
static bool buildArm(LineBatch& batch, float x, float z, int32_t ix, int32_t iz, int i, int arms,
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
    float cphi = cosf(phi);
    float sphi = sinf(phi);
    Vec3 out = {cphi, 0.0f, sphi};
    float a = 0.35f + 0.27f * u2;
    float off = 0.7f * (1.0f - 0.2f * a) * R;
    Vec3 start = {x + off * cphi, baseY + a * H, z + off * sphi};
    float E = 0.1f * H;
    float L = (0.28f + 0.18f * u1) * H * (1.0f - 0.4f * a);
    float Ra = 0.62f * R;

    Vec3 points[kArmPoints];
    float radii[kArmPoints];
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
    return appendTube(batch, points, radii, kArmPoints, sides, colour);
}

bool buildCactus(LineBatch& batch, float x, float z, float dist)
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
    int arms = armCount(S.maxArms, t);
    float baseY = terrainHeight(x, z);
    float R = 0.03f * H + 0.35f;
    Rgb colour = hsv2rgb(S.cactusHue, 0.7f, 0.9f);
    CactusDetail d = cactusDetail(H, dist);

    // One reservation for the whole cactus. Should it be refused near the
    // budget, the tubes still take ring by ring what room there is.
    batchEnsure(&batch, tubeVertices(d.trunkPoints, d.trunkSides) +
                            arms * tubeVertices(kArmPoints, d.armSides));

    if (!buildTrunk(batch, x, z, baseY, H, R, d.trunkPoints, d.trunkSides, colour)) return false;
    for (int i = 0; i < arms; i++)
        if (!buildArm(batch, x, z, ix, iz, i, arms, baseY, H, R, d.armSides, colour)) return false;
    return true;
}
