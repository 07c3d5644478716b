// Bomb drops, the fall and the impact that digs a crater.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <GLFW/glfw3.h>

#include "flight/flight.h"
#include "app/keys.h"
#include "state/runstate.h"
#include "state/settings.h"
#include "bombs/bombs.h"
#include "cacti/field.h"
#include "glcontext.h"
#include "terrain/height.h"
#include "terrain/mesh.h"
#include "world.h"

// Every test starts from the start of a run (the defaults, an empty table,
// no craters, the camera at the start position facing -z) with g_rng at
// 12345, and leaves the same behind.
class BombsTest : public WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        g_rng = 12345u;
    }

    // Lets every falling bomb reach the ground in 1/60 s steps.
    static void landAll()
    {
        for (int frame = 0; frame < 100000; frame++) {
            bool falling = false;
            for (const Bomb& b : bombs) falling |= b.active && !b.exploded;
            if (!falling) return;
            updateBombs(1.0f / 60.0f);
        }
        FAIL() << "bombs never landed";
    }
};

// The heading and the distance from the camera of a bomb, on the ground plane.
static void headingAndDistance(const Bomb& b, float* heading, float* distance)
{
    float dx = b.x - camPos.x, dz = b.z - camPos.z;
    *heading = atan2f(dx, -dz);
    *distance = sqrtf(dx * dx + dz * dz);
}

TEST_F(BombsTest, DrawSpansZeroToOneBothEndsIncluded)
{
    // States whose successor's top 24 bits are all ones / all zeros.
    g_rng = 653637408u;
    EXPECT_EQ(rngDraw(), 1.0f);
    EXPECT_EQ(g_rng, 0xFFFFFFFFu);
    g_rng = 122584096u;
    EXPECT_EQ(rngDraw(), 0.0f);
    EXPECT_EQ(g_rng, 0x000000FFu);
}

TEST_F(BombsTest, DropFromAFixedSeedLandsOnItsOwnSpot)
{
    // From 12345 the generator yields 87628868, 71072467, 2332836374: the
    // drop takes all three. The first sends the bomb well left of the view
    // (yaw 0.8), the second only a little past half the render distance,
    // the third gives it a sky blue.
    camPos = {40.0f, 30.0f, -25.0f};
    camYaw = 0.8f;
    dropBomb();
    EXPECT_EQ(g_rng, 2332836374u);

    const Bomb& b = bombs[0];
    EXPECT_NEAR(b.x, 57.5064f, 1e-3f);
    EXPECT_NEAR(b.z, -87.6594f, 1e-3f);
    EXPECT_EQ(b.groundY, terrainHeight(b.x, b.z));
    EXPECT_EQ(b.size, 520.0f);
    EXPECT_EQ(b.y, b.groundY + 286.0f);
    EXPECT_NEAR(b.color.r, 0.15f, 1e-4f);
    EXPECT_NEAR(b.color.g, 0.7799f, 1e-4f);
    EXPECT_NEAR(b.color.b, 1.0f, 1e-4f);
    EXPECT_EQ(b.active, 1);
    EXPECT_EQ(b.exploded, 0);
    EXPECT_EQ(b.fallSpeed, 0.0f);
    EXPECT_EQ(b.age, 0.0f);
}

TEST_F(BombsTest, DropsLandAheadBetweenHalfAndAllOfTheRenderDistance)
{
    const float yaws[] = {0.0f, 1.5f, -2.9f};
    const float radii[] = {40.0f, 128.0f, 960.0f};
    for (float yaw : yaws)
        for (float radius : radii) {
            camYaw = yaw;
            g_viewRadius = radius;
            for (int i = 0; i < 200; i++) {
                memset(bombs, 0, sizeof bombs);
                dropBomb();
                float heading, distance;
                headingAndDistance(bombs[0], &heading, &distance);
                float off = remainderf(heading - yaw, kTwoPi);
                EXPECT_LE(fabsf(off), 0.55f + 1e-4f) << "yaw " << yaw;
                EXPECT_GE(distance, radius * 0.5f * (1.0f - 1e-5f)) << "radius " << radius;
                EXPECT_LE(distance, radius * (1.0f + 1e-5f)) << "radius " << radius;
            }
        }
}

TEST_F(BombsTest, DropChoosesLowestFreeSlotElseOldestExplosion)
{
    struct Case {
        const char* what;
        int busy;            // slots 0..busy-1 active (all 48: table full)
        int freeSlot;        // additionally freed slot, -1 none
        int oldA, oldB;      // slots given the greatest age (-1 none)
        int expected;
    };
    const Case cases[] = {
        {"empty table", 0, -1, -1, -1, 0},
        {"first three busy", 3, -1, -1, -1, 3},
        {"a hole below busy slots", 48, 20, -1, -1, 20},
        {"full, oldest in the middle", 48, -1, 17, -1, 17},
        {"full, equal oldest take the lower", 48, -1, 30, 5, 5},
        {"full of fresh bombs reuses slot 0", 48, -1, -1, -1, 0},
    };
    for (const Case& c : cases) {
        memset(bombs, 0, sizeof bombs);
        for (int i = 0; i < c.busy; i++) {
            bombs[i].active = 1;
            bombs[i].exploded = c.oldA >= 0;
            bombs[i].age = c.oldA >= 0 ? 1.0f + 0.01f * (float)i : 0.0f;
        }
        if (c.freeSlot >= 0) bombs[c.freeSlot].active = 0;
        if (c.oldA >= 0) bombs[c.oldA].age = 11.0f;
        if (c.oldB >= 0) bombs[c.oldB].age = 11.0f;
        Bomb before[kBombSlots];
        memcpy(before, bombs, sizeof bombs);

        dropBomb();
        EXPECT_EQ(bombs[c.expected].active, 1) << c.what;
        EXPECT_EQ(bombs[c.expected].exploded, 0) << c.what;
        EXPECT_EQ(bombs[c.expected].age, 0.0f) << c.what;
        for (int i = 0; i < kBombSlots; i++)
            if (i != c.expected) {
                EXPECT_EQ(memcmp(&before[i], &bombs[i], sizeof(Bomb)), 0) << c.what << ", slot " << i;
            }
    }
}

TEST_F(BombsTest, FortyNinthDropReplacesTheLongestBurningExplosion)
{
    // 48 bombs dropped a tenth of a second apart all fall the same height,
    // so the first dropped is the first to burst.
    for (int i = 0; i < kBombSlots; i++) {
        dropBomb();
        updateBombs(0.1f);
    }
    landAll();
    int craters = g_nCraters;
    for (int i = 0; i < kBombSlots; i++) ASSERT_EQ(bombs[i].exploded, 1);
    for (int i = 1; i < kBombSlots; i++) ASSERT_GT(bombs[0].age, bombs[i].age);
    Crater first = g_craters[0];

    dropBomb();
    EXPECT_EQ(bombs[0].exploded, 0);
    EXPECT_GT(bombs[0].y, bombs[0].groundY);
    EXPECT_EQ(g_nCraters, craters);  // the replaced explosion's crater stays
    EXPECT_EQ(g_craters[0].x, first.x);
    for (int i = 1; i < kBombSlots; i++) EXPECT_EQ(bombs[i].exploded, 1);
}

TEST_F(BombsTest, BlastSizeFollowsMountainHeightAndSizesTheCrater)
{
    struct Case { float maxH, drop, radius, bowl, depth; };
    const Case cases[] = {
        {0.0f, 160.0f, 0.0f, 0.0f, 20.0f},        // depth raised to its floor
        {5.0f, 160.0f, 50.0f, 16.0f, 20.0f},      // 12 raised to 20
        {10.0f, 160.0f, 100.0f, 32.0f, 24.0f},
        {26.0f, 286.0f, 260.0f, 83.2f, 62.4f},    // the defaults
        {80.0f, 880.0f, 800.0f, 256.0f, 130.0f},  // 192 cut to 130
    };
    for (const Case& c : cases) {
        memset(bombs, 0, sizeof bombs);
        S.mountainMaxH = c.maxH;
        dropBomb();
        S.mountainMaxH = 26.0f;  // a later change does not reach a dropped bomb
        const Bomb& b = bombs[0];
        EXPECT_EQ(b.size, 20.0f * c.maxH);
        EXPECT_FLOAT_EQ(b.y - b.groundY, c.drop) << "maxH " << c.maxH;

        int n = g_nCraters;
        landAll();
        ASSERT_EQ(g_nCraters, n + 1) << "maxH " << c.maxH;
        const Crater& k = g_craters[n];
        EXPECT_EQ(k.x, b.x);
        EXPECT_EQ(k.z, b.z);
        EXPECT_FLOAT_EQ(k.radius, c.radius) << "maxH " << c.maxH;
        EXPECT_FLOAT_EQ(k.bowlRadius, c.bowl) << "maxH " << c.maxH;
        EXPECT_FLOAT_EQ(k.depth, c.depth) << "maxH " << c.maxH;
    }
}

TEST_F(BombsTest, DefaultBombFallsItsHeightInAboutTwoSeconds)
{
    dropBomb();
    ASSERT_FLOAT_EQ(bombs[0].y - bombs[0].groundY, 286.0f);
    // Speed first, then position: after n steps the bomb has fallen
    // 120 dt^2 n(n+1)/2, which first passes 286 at n = 131 (2.18 s).
    int frames = 0;
    while (!bombs[0].exploded && frames < 1000) {
        float y = bombs[0].y;
        updateBombs(1.0f / 60.0f);
        frames++;
        if (!bombs[0].exploded) {
            ASSERT_LT(bombs[0].y, y);
        }
    }
    EXPECT_EQ(frames, 131);
    EXPECT_EQ(bombs[0].y, bombs[0].groundY);
    EXPECT_EQ(bombs[0].age, 0.0f);
}

TEST_F(BombsTest, HugeStepStillEndsExactlyOnTheGround)
{
    dropBomb();
    updateBombs(1000.0f);
    EXPECT_EQ(bombs[0].exploded, 1);
    EXPECT_EQ(bombs[0].y, bombs[0].groundY);
    EXPECT_EQ(bombs[0].age, 0.0f);  // the impact frame does not age it
}

TEST_F(BombsTest, ZeroStepMovesAndAgesNothing)
{
    dropBomb();
    dropBomb();
    updateBombs(1000.0f);  // both burst
    bombs[1].age = 11.99f;
    dropBomb();            // slot 2, falling
    Bomb before[kBombSlots];
    memcpy(before, bombs, sizeof bombs);
    int craters = g_nCraters;
    updateBombs(0.0f);
    EXPECT_EQ(memcmp(before, bombs, sizeof bombs), 0);
    EXPECT_EQ(g_nCraters, craters);
}

TEST_F(BombsTest, ExplosionIsFreedWhenItsAgeReachesTwelve)
{
    dropBomb();
    updateBombs(1000.0f);
    bombs[0].age = 11.5f;
    updateBombs(0.25f);
    EXPECT_EQ(bombs[0].active, 1);
    EXPECT_EQ(bombs[0].age, 11.75f);
    updateBombs(0.25f);
    EXPECT_EQ(bombs[0].active, 0);
}

// The frame's order: the bombs, then the ground, then the field. Both mesh
// stages rebuild in the frame of the impact, with the camera where it was,
// and not again in the next frame.
TEST_F(BombsTest, ImpactShowsInTheSameFramesMeshes)
{
    updateTerrainMesh();
    updateCactusField();
    dropBomb();
    const Bomb& b = bombs[0];
    float before = terrainHeight(b.x, b.z);
    unsigned long terrainBuilds = g_terrainBuilds, cactusBuilds = g_cactusBuilds;
    updateTerrainMesh();
    updateCactusField();
    EXPECT_EQ(g_terrainBuilds, terrainBuilds) << "a falling bomb changes no mesh";
    EXPECT_EQ(g_cactusBuilds, cactusBuilds);
    updateBombs(1000.0f);
    ASSERT_EQ(b.exploded, 1);
    updateTerrainMesh();
    updateCactusField();
    EXPECT_EQ(g_terrainBuilds, terrainBuilds + 1);
    EXPECT_EQ(g_cactusBuilds, cactusBuilds + 1);
    EXPECT_LT(terrainHeight(b.x, b.z), before - 10.0f);
    updateBombs(1.0f / 60.0f);
    updateTerrainMesh();
    updateCactusField();
    EXPECT_EQ(g_terrainBuilds, terrainBuilds + 1);
    EXPECT_EQ(g_cactusBuilds, cactusBuilds + 1);
}

TEST_F(BombsTest, DropAfterAnImpactSamplesTheCrateredGround)
{
    dropBomb();
    float firstGround = bombs[0].groundY;
    updateBombs(1000.0f);
    g_rng = 12345u;  // the same three draws: the same spot
    dropBomb();
    ASSERT_EQ(bombs[1].x, bombs[0].x);
    ASSERT_EQ(bombs[1].z, bombs[0].z);
    EXPECT_EQ(bombs[1].groundY, terrainHeight(bombs[1].x, bombs[1].z));
    EXPECT_LT(bombs[1].groundY, firstGround);
}

TEST_F(BombsTest, HoldingSpaceDropsOneBombAndEachNewPressAnother)
{
    GLFWwindow* window = testGlContext();
    auto active = [] {
        int n = 0;
        for (const Bomb& b : bombs) n += b.active;
        return n;
    };
    keyCB(window, GLFW_KEY_SPACE, 0, GLFW_PRESS, 0);
    for (int i = 0; i < 20; i++) keyCB(window, GLFW_KEY_SPACE, 0, GLFW_REPEAT, 0);
    keyCB(window, GLFW_KEY_SPACE, 0, GLFW_RELEASE, 0);
    EXPECT_EQ(active(), 1);
    keyCB(window, GLFW_KEY_SPACE, 0, GLFW_PRESS, 0);
    keyCB(window, GLFW_KEY_SPACE, 0, GLFW_RELEASE, 0);
    EXPECT_EQ(active(), 2);
}
