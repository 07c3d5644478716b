// cacti/cactus_plain.cpp -- one cactus, written as it is defined.
//
// Its height, arm count and every arm's heading, attachment and length are
// drawn from latticeHash of the floored foot; the trunk and each arm are
// swept by appendTubePlain as they are laid out. The height, the level of
// detail and the arm count are the very functions the fast form calls
// (cacti/cactus.h).
#include "cacti/cactus.h"

#include <cmath>             // Required for: floorf(), sqrtf(), fmaxf(), cosf(), sinf()
#include <cstdint>           // Required for: int32_t, uint32_t

#include "state/settings.h"  // Required for: S
#include "cacti/tube.h"      // Required for: appendTubePlain()
#include "terrain/height.h"  // Required for: terrainHeightPlain()
#include "terrain/noise.h"   // Required for: latticeHash()

// An arm is a seven-point quarter-circle elbow and a five-point rise.
static const int kElbowPointsPlain = 7;
static const int kArmPointsPlain = 12;
static const int kMostTrunkPointsPlain = 64;

// Sweeps the trunk: n points from the foot up to height H, tapering to 80 %
// of R and rounded off along a quarter ellipse over its top 8 %, never
// thinner than 0.02.
static bool buildTrunkPlain(LineBatch& batch, float x, float z, float baseY, float H, float R,
                            int n, int sides, const Rgb& colour)
{
    Vec3 points[kMostTrunkPointsPlain];
    float radii[kMostTrunkPointsPlain];
    for (int i = 0; i < n; i++) {
        float f = (float)i / (float)(n - 1);
        points[i] = {x, baseY + H * f, z};
        float r = R * (1.0f - 0.2f * f);
        if (f > 0.92f) {
            float g = (f - 0.92f) / 0.08f;
            r *= sqrtf(fmaxf(0.0f, 1.0f - g * g));
        }
        radii[i] = fmaxf(r, 0.02f);
    }
    return appendTubePlain(batch, points, radii, n, sides, colour);
}

// Sweeps arm i of arms: out of the trunk level, up through a quarter circle,
// then straight up with a tapered tip.
static bool buildArmPlain(LineBatch& batch, float x, float z, int32_t ix, int32_t iz, int i,
                          int arms, float baseY, float H, float R, int sides, const Rgb& colour)
{
    // Hash inputs wrap in 32 bits, as the lattice does everywhere.
    uint32_t ui = (uint32_t)i;
    int32_t hx = (int32_t)(13u * (uint32_t)ix + 101u * ui);
    int32_t hz = (int32_t)(17u * (uint32_t)iz - 53u * ui);
    uint32_t ha = latticeHash(hx, hz);
    float u1 = (float)(ha & 0xFFFFu) / 65535.0f;
    float u2 = (float)((ha >> 10) & 0xFFFFu) / 65535.0f;

    float phi = (float)i * (kTwoPi / (float)arms) + 0.8f * u1;
    Vec3 out = {cosf(phi), 0.0f, sinf(phi)};
    float a = 0.35f + 0.27f * u2;
    float off = 0.7f * (1.0f - 0.2f * a) * R;
    Vec3 start = {x + off * cosf(phi), baseY + a * H, z + off * sinf(phi)};
    float E = 0.1f * H;
    float L = (0.28f + 0.18f * u1) * H * (1.0f - 0.4f * a);
    float Ra = 0.62f * R;

    Vec3 points[kArmPointsPlain];
    float radii[kArmPointsPlain];
    for (int j = 0; j < kElbowPointsPlain; j++) {
        float theta = ((float)j / 6.0f) * kPi * 0.5f;
        points[j] = add3(add3(start, scale3(out, E * sinf(theta))),
                         Vec3{0.0f, E * (1.0f - cosf(theta)), 0.0f});
        radii[j] = Ra;
    }
    for (int k = 1; k <= 5; k++) {
        float s = (float)k / 5.0f;
        points[6 + k] = add3(points[6], Vec3{0.0f, L * s, 0.0f});
        radii[6 + k] = s < 0.8f ? Ra : Ra * (1.0f + ((s - 0.8f) / 0.2f) * (-0.82f));
    }
    return appendTubePlain(batch, points, radii, kArmPointsPlain, sides, colour);
}

bool buildCactusPlain(LineBatch& batch, float x, float z, float dist)
{
    int32_t ix = (int32_t)floorf(x);
    int32_t iz = (int32_t)floorf(z);
    uint32_t h = latticeHash((int32_t)(3u * (uint32_t)ix), (int32_t)(7u * (uint32_t)iz));
    float t;
    float H = cactusHeight(h, &t);
    int arms = armCount(S.maxArms, t);
    float baseY = terrainHeightPlain(x, z);
    float R = 0.03f * H + 0.35f;
    Rgb colour = hsv2rgb(S.cactusHue, 0.7f, 0.9f);
    CactusDetail d = cactusDetail(H, dist);

    if (!buildTrunkPlain(batch, x, z, baseY, H, R, d.trunkPoints, d.trunkSides, colour))
        return false;
    for (int i = 0; i < arms; i++)
        if (!buildArmPlain(batch, x, z, ix, iz, i, arms, baseY, H, R, d.armSides, colour))
            return false;
    return true;
}
