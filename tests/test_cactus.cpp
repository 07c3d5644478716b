// One cactus: its height from its hash, its height band and arm count from
// the settings, the level of detail by distance, the trunk's taper and
// rounded top, and the arms' shape. Cacti are read back from the batch by
// their geometry alone (tests/support/tubereader.h).
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "state/settings.h"
#include "cacti/cactus.h"
#include "terrain/height.h"
#include "tubereader.h"
#include "world.h"

namespace {

// Builds cacti into a batch of its own, from the start of a run.
class Cactus : public OwnedBatchTest {
protected:
    // Builds one cactus alone and reads it back.
    CactusRead build(float x, float z, float dist)
    {
        batch.count = 0;
        EXPECT_TRUE(buildCactus(batch, x, z, dist));
        std::vector<CactusRead> c = readCacti(batch);
        EXPECT_EQ(c.size(), 1u) << "at " << x << ", " << z;
        return c.empty() ? CactusRead{} : c[0];
    }

    // Cacti at many feet, negative coordinates included.
    std::vector<CactusRead> sample(int n, float dist = 50.0f)
    {
        std::vector<CactusRead> all;
        for (int i = 0; i < n; i++)
            all.push_back(build(-301.7f + 7.31f * (float)i, 211.3f - 5.17f * (float)i, dist));
        return all;
    }
};

// The height from the foot's hash: the low 16 bits alone place the cactus
// in its band, lo + u (hi - lo) with u = (h & 0xFFFF) / 65535, and t is its
// place there. Worked out by hand: 0x3333 is 13107 = 65535 / 5, so u = 0.2;
// 0xCCCC is u = 0.8. At sizes 4..12 the middle is 8; a variation of 0.5 makes
// the band 6..10, the default 0.55 makes it 5.8..10.2, 0 leaves only 8. A
// file may hold its sizes the wrong way round: the band then runs down from
// 10.2, too narrow by the rule, so t is 0.5 and H = 10.2 - 4.4 u.
TEST_F(Cactus, HeightIsPlacedInItsBandByTheLowSixteenBitsOfTheHash)
{
    struct Row { float minSize, maxSize, sizeVar; uint32_t h; float height, t; };
    const Row rows[] = {
        {4, 12, 0.5f, 0x00000000u, 6.0f, 0.0f},
        {4, 12, 0.5f, 0x00003333u, 6.8f, 0.2f},
        {4, 12, 0.5f, 0x0000CCCCu, 9.2f, 0.8f},
        {4, 12, 0.5f, 0x0000FFFFu, 10.0f, 1.0f},
        {4, 12, 0.5f, 0xABCD0000u, 6.0f, 0.0f},     // the high bits play no part
        {4, 12, 0.55f, 0x12343333u, 6.68f, 0.2f},   // the defaults
        {4, 12, 0.55f, 0xFFFFFFFFu, 10.2f, 1.0f},
        {4, 12, 0.0f, 0x0000CCCCu, 8.0f, 0.5f},     // no band: the middle
        {7, 7, 0.55f, 0x0000FFFFu, 7.0f, 0.5f},
        {12, 4, 0.55f, 0x00003333u, 9.32f, 0.5f},   // sizes the wrong way round
    };
    for (const Row& r : rows) {
        S.cactusMinSize = r.minSize;
        S.cactusMaxSize = r.maxSize;
        S.cactusSizeVar = r.sizeVar;
        float t = -1.0f;
        SCOPED_TRACE(testing::Message() << "sizes " << r.minSize << ".." << r.maxSize << " by "
                                        << r.sizeVar << ", hash " << std::hex << r.h);
        EXPECT_NEAR(cactusHeight(r.h, &t), r.height, 1e-5f);
        EXPECT_NEAR(t, r.t, 1e-5f);
    }
}

// At the defaults heights fill the band 5.8 .. 10.2 around mid 8, and the
// taller a cactus within it the more arms it has, from none to maxArms.
TEST_F(Cactus, DefaultHeightsSpanTheBandAndTallerMeansMoreArms)
{
    std::vector<CactusRead> all = sample(400);
    float lo = 1e9f, hi = -1e9f;
    int fewest = 99, most = -1;
    for (const CactusRead& c : all) {
        EXPECT_GE(c.height, 5.8f - 1e-4f);
        EXPECT_LE(c.height, 10.2f + 1e-4f);
        lo = std::min(lo, c.height);
        hi = std::max(hi, c.height);
        fewest = std::min(fewest, c.arms);
        most = std::max(most, c.arms);
    }
    EXPECT_LT(lo, 6.0f);
    EXPECT_GT(hi, 10.0f);
    EXPECT_EQ(fewest, 0);
    EXPECT_EQ(most, 5);
    std::sort(all.begin(), all.end(),
              [](const CactusRead& a, const CactusRead& b) { return a.height < b.height; });
    for (size_t i = 1; i < all.size(); i++)
        EXPECT_GE(all[i].arms, all[i - 1].arms) << "height " << all[i].height;
}

// The foot stands on the ground, and every line carries the cactus hue.
TEST_F(Cactus, StandsOnTheGroundInTheCactusHue)
{
    S.cactusHue = 0.6f;
    CactusRead c = build(12.4f, -7.9f, 50.0f);
    EXPECT_NEAR(c.foot.x, 12.4f, 1e-5f);
    EXPECT_NEAR(c.foot.z, -7.9f, 1e-5f);
    EXPECT_NEAR(c.foot.y, terrainHeight(12.4f, -7.9f), 1e-4f);
    Rgb want = hsv2rgb(0.6f, 0.7f, 0.9f);
    for (int v = 0; v < batch.count; v++) {
        ASSERT_EQ(batch.col[3 * v], want.r);
        ASSERT_EQ(batch.col[3 * v + 1], want.g);
        ASSERT_EQ(batch.col[3 * v + 2], want.b);
    }
}

// Without a band to spread over, every cactus has the middle height and,
// at relative size one half, 3 of 5 arms (2.5 rounds away from zero).
TEST_F(Cactus, NoVariationGivesTheMiddleHeightAndThreeArms)
{
    struct Row { float sizeVar, minSize, maxSize, height; };
    for (Row r : {Row{0.0f, 4.0f, 12.0f, 8.0f}, Row{0.55f, 10.0f, 10.0f, 10.0f}}) {
        S.cactusSizeVar = r.sizeVar;
        S.cactusMinSize = r.minSize;
        S.cactusMaxSize = r.maxSize;
        for (const CactusRead& c : sample(60)) {
            EXPECT_NEAR(c.height, r.height, 1e-4f) << "size var " << r.sizeVar;
            EXPECT_EQ(c.arms, 3) << "size var " << r.sizeVar;
        }
    }
}

// maxArms bounds the arms, and no cactus has more than 12 whatever a config
// file holds; a negative count gives none.
TEST_F(Cactus, ArmCountStaysWithinItsLimits)
{
    struct Row { int maxArms, most; };
    for (Row r : {Row{0, 0}, Row{12, 12}, Row{20, 12}, Row{-3, 0}}) {
        S.maxArms = r.maxArms;
        int most = 0;
        for (const CactusRead& c : sample(300)) most = std::max(most, c.arms);
        EXPECT_EQ(most, r.most) << "maxArms " << r.maxArms;
    }
}

// Rings and sides by distance for a cactus of height 8: the bands switch at
// exactly 90 and exactly 160.
TEST_F(Cactus, LevelOfDetailSwitchesAtNinetyAndOneSixty)
{
    S.cactusMinSize = S.cactusMaxSize = 8.0f;
    struct Row { float dist; int points, trunkSides, armSides; };
    const Row rows[] = {
        {0.0f, 14, 10, 8},   {nextafterf(90.0f, 0.0f), 14, 10, 8},
        {90.0f, 7, 7, 5},    {nextafterf(160.0f, 0.0f), 7, 7, 5},
        {160.0f, 6, 5, 5},   {5000.0f, 6, 5, 5},
    };
    for (const Row& r : rows) {
        CactusRead c = build(3.3f, 4.4f, r.dist);
        EXPECT_EQ(c.trunkPoints, r.points) << "distance " << r.dist;
        EXPECT_EQ(c.trunkSides, r.trunkSides) << "distance " << r.dist;
        EXPECT_EQ(c.armSides, r.armSides) << "distance " << r.dist;
        EXPECT_EQ(c.arms, 3) << "distance " << r.dist;
    }
}

// The trunk keeps between 3 and 64 rings, also for heights a config file may
// hold (negative, or far beyond the keys' 30).
TEST_F(Cactus, TrunkRingsClampToThreeAndSixtyFour)
{
    S.maxArms = 0;
    struct Row { float height, dist; int points, sides; };
    const Row rows[] = {
        {1.0f, 200.0f, 3, 5},  {-5.0f, 200.0f, 3, 5}, {57.5f, 10.0f, 63, 10},
        {58.0f, 10.0f, 64, 10}, {90.0f, 10.0f, 64, 10}, {1e30f, 10.0f, 64, 10},
    };
    for (const Row& r : rows) {
        S.cactusMinSize = S.cactusMaxSize = r.height;
        batch.count = 0;
        EXPECT_TRUE(buildCactus(batch, 1.0f, 1.0f, r.dist));
        EXPECT_EQ(batch.indices, 2 * r.sides * (2 * r.points - 1)) << "height " << r.height;
    }
}

// A cactus of height 8 near the camera: 14 rings tapering from R = 0.59
// toward 0.8 R; the last two lie in the rounded top, the top one at the
// 0.02 minimum.
TEST_F(Cactus, HeightEightHasARoundedTop)
{
    S.cactusMinSize = S.cactusMaxSize = 8.0f;
    CactusRead c = build(-20.5f, 31.25f, 50.0f);
    ASSERT_EQ(c.trunkPoints, 14);
    EXPECT_NEAR(c.height, 8.0f, 1e-4f);
    TubeRead trunk = readTubes(batch)[0];
    const float R = 0.59f;
    for (int i = 0; i <= 11; i++)
        EXPECT_NEAR(ringRadius(batch, trunk, i), R * (1.0f - 0.2f * (float)i / 13.0f), 1e-5f) << i;
    // The rounding only just reaches ring 12 (f = 12/13): a little under its taper.
    float taper12 = R * (1.0f - 0.2f * 12.0f / 13.0f);
    float r12 = ringRadius(batch, trunk, 12);
    EXPECT_LT(r12, taper12 - 2e-4f);
    EXPECT_GT(r12, 0.99f * taper12);
    EXPECT_NEAR(ringRadius(batch, trunk, 13), 0.02f, 1e-5f);
}

// Each arm leaves the trunk level from inside it between 0.35 and 0.62 of
// the height, near its even place around the trunk, turns to vertical over
// the elbow and rises to a thin tip.
TEST_F(Cactus, ArmsLeaveLevelAndRise)
{
    S.cactusMinSize = S.cactusMaxSize = 8.0f;
    S.maxArms = 12;  // six arms at relative size one half
    const float H = 8.0f, R = 0.59f, Ra = 0.62f * R, E = 0.1f * H;
    for (float x : {5.5f, -40.25f, 133.0f}) {
        CactusRead c = build(x, 9.0f, 50.0f);
        ASSERT_EQ(c.arms, 6);
        std::vector<TubeRead> tubes = readTubes(batch);
        for (int i = 0; i < 6; i++) {
            const TubeRead& arm = tubes[1 + i];
            ASSERT_EQ(arm.points, 12);
            Vec3 a = ringCentre(batch, arm, 0);
            float rel = (a.y - c.foot.y) / H;
            EXPECT_GE(rel, 0.35f - 1e-4f);
            EXPECT_LE(rel, 0.62f + 1e-4f);
            float off = hypotf(a.x - c.foot.x, a.z - c.foot.z);
            EXPECT_LT(off, R);
            EXPECT_GT(off, 0.7f * (1.0f - 0.2f * 0.62f) * R - 1e-4f);

            float heading = atan2f(a.z - c.foot.z, a.x - c.foot.x);
            float even = (float)i * kTwoPi / 6.0f;
            float turn = fmodf(heading - even + 4.0f * kPi, 2.0f * kPi);
            EXPECT_GE(turn, -1e-4f) << "arm " << i;
            EXPECT_LE(turn, 0.8f + 1e-4f) << "arm " << i;

            // Level start: the first ring stands upright, across the heading.
            float ys[2] = {1e9f, -1e9f};
            for (int k = 0; k < arm.sides; k++) {
                float y = ringVertex(batch, arm, 0, k).y;
                ys[0] = std::min(ys[0], y);
                ys[1] = std::max(ys[1], y);
            }
            EXPECT_GT(ys[1] - ys[0], 1.5f * Ra);
            // Vertical after the elbow: rings 7 .. 11 lie flat.
            for (int ring = 7; ring < 12; ring++)
                for (int k = 0; k < arm.sides; k++)
                    EXPECT_NEAR(ringVertex(batch, arm, ring, k).y, ringCentre(batch, arm, ring).y, 1e-4f);
            Vec3 elbowEnd = ringCentre(batch, arm, 6);
            EXPECT_NEAR(elbowEnd.y - a.y, E, 1e-4f);
            EXPECT_NEAR(hypotf(elbowEnd.x - a.x, elbowEnd.z - a.z), E, 1e-4f);
            EXPECT_GT(ringCentre(batch, arm, 11).y, elbowEnd.y);
            EXPECT_NEAR(ringRadius(batch, arm, 10), Ra, 1e-5f);
            EXPECT_NEAR(ringRadius(batch, arm, 11), 0.18f * Ra, 1e-5f);
        }
    }
}

// The shape is hashed from the floored foot: feet in one unit square share
// it, and a foot just below 0 belongs to square -1, not 0.
TEST_F(Cactus, FeetInOneUnitSquareShareTheirShape)
{
    int differ = 0;
    for (float z : {-7.5f, 2.25f, 19.75f, 40.5f}) {
        CactusRead a = build(-0.3f, z, 50.0f);
        CactusRead b = build(-0.9f, z, 50.0f);
        CactusRead c = build(0.3f, z, 50.0f);
        EXPECT_NEAR(a.height, b.height, 1e-5f) << z;
        EXPECT_EQ(a.arms, b.arms) << z;
        differ += fabsf(a.height - c.height) > 1e-3f;
    }
    EXPECT_GE(differ, 3);
}

}  // namespace
