// The height field: hash, value noise, ranges, craters and the crater list.
#include <gtest/gtest.h>
#include <cmath>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "state/settings.h"
#include "terrain/height.h"
#include "terrain/noise.h"
#include "scratch.h"
#include "rangepoint.h"
#include "world.h"

// Every case starts from the defaults with no craters, and releases the
// crater list it grew.
class HeightTest : public WorldTest {};

TEST(LatticeHash, KnownValues)
{
    struct Case { int i, j; uint32_t h; };
    const Case cases[] = {
        {0, 0, 0u}, {1, 0, 2182377942u}, {0, 1, 3299714085u}, {-1, 0, 2321422717u},
    };
    for (const Case& c : cases) EXPECT_EQ(latticeHash(c.i, c.j), c.h) << c.i << "," << c.j;
}

TEST(Valnoise, LatticePointsGiveLatticeValues)
{
    struct Case { float x, z, v; };
    const Case cases[] = {
        {0, 0, 0.0f}, {1, 0, 0.0798620f}, {0, 1, 0.6782860f},
        {1, 1, 0.9459005f}, {-1, 0, 0.3675765f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.z);
        EXPECT_NEAR(valnoise(c.x, c.z), c.v, 1e-7f);
        EXPECT_EQ(valnoise(c.x, c.z), latticeValue((int)c.x, (int)c.z));
    }
    EXPECT_EQ(valnoise(0, 0), 0.0f);
}

TEST(Valnoise, ContinuousAcrossCellEdgesIncludingNegativeSide)
{
    // Just either side of each edge the values meet; a floor that truncated
    // toward zero would jump at x = 0 and at every negative edge.
    const float edges[] = {-3.0f, -1.0f, 0.0f, 1.0f, 2.0f};
    for (float e : edges) {
        for (float z : {-0.7f, 0.3f, 5.5f}) {
            float below = valnoise(nextafterf(e, -INFINITY), z);
            float above = valnoise(e, z);
            EXPECT_NEAR(below, above, 1e-5f) << "x edge " << e;
            below = valnoise(z, nextafterf(e, -INFINITY));
            above = valnoise(z, e);
            EXPECT_NEAR(below, above, 1e-5f) << "z edge " << e;
        }
    }
    // -0.5 lies in cell -1: halfway between the lattice values of -1 and 0.
    EXPECT_NEAR(valnoise(-0.5f, 0.0f), 0.5f * latticeValue(-1, 0), 1e-7f);
}

TEST(Valnoise, StaysInUnitRange)
{
    for (int k = 0; k < 2000; k++) {
        float x = -500.0f + 0.37f * k, z = 300.0f - 0.61f * k;
        float v = valnoise(x, z);
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
    }
}

TEST_F(HeightTest, OriginIsExactlyMinusOneAtDefaults)
{
    EXPECT_EQ(terrainHeight(0.0f, 0.0f), -1.0f);
}

TEST_F(HeightTest, FlatGroundStaysWithinMinusOneToOne)
{
    int flat = 0;
    for (float z = -2000; z < 2000; z += 37)
        for (float x = -2000; x < 2000; x += 41) {
            if (valnoise(0.006f * x, 0.006f * z) >= 0.69f) continue;
            if (valnoise(0.006f * x + 19.3f, 0.006f * z - 23.1f) >= 0.69f) continue;
            float h = terrainHeight(x, z);
            ASSERT_GE(h, -1.0f);
            ASSERT_LE(h, 1.0f);
            flat++;
        }
    EXPECT_GT(flat, 1000);
}

TEST_F(HeightTest, RangesFollowTheHeightSettings)
{
    float x, z;
    ASSERT_TRUE(findRangePoint(&x, &z));
    float h = terrainHeight(x, z);
    EXPECT_GT(h, 1.0f + 6.0f * 0.5f);
    EXPECT_LE(h, 1.0f + 26.0f);
    S.mountainMinH = 0; S.mountainMaxH = 0;
    float flatH = terrainHeight(x, z);
    EXPECT_GE(flatH, -1.0f);
    EXPECT_LE(flatH, 1.0f);
}

TEST_F(HeightTest, RidgeLimitsOfTheSettings)
{
    // The mask threshold bottoms out at 0.35 from mountainFreq ~4.09, and the
    // ridge frequency tops out at 1.3 for mountainMaxH below 1.
    float x = 913.0f, z = -271.0f;
    S.mountainFreq = 4.1f;  float a = terrainHeight(x, z);
    S.mountainFreq = 9.0f;  float b = terrainHeight(x, z);
    EXPECT_EQ(a, b);
    S.mountainMaxH = 0.5f;  float r1 = rangeRidge(x, z);
    S.mountainMaxH = 0.01f; float r2 = rangeRidge(x, z);
    EXPECT_EQ(r1, r2);
    S.mountainMaxH = 1.0f;  EXPECT_EQ(rangeRidge(x, z), r1);
}

TEST_F(HeightTest, RidgeRoughnessBlendsSmoothToDetailed)
{
    float x = 140.0f, z = 77.0f;
    S.mountainRough = 0.0f; float smooth = rangeRidge(x, z);
    S.mountainRough = 1.0f; float rough = rangeRidge(x, z);
    S.mountainRough = 0.5f; float mid = rangeRidge(x, z);
    EXPECT_EQ(mid, smooth + (rough - smooth) * 0.5f);
    for (float v : {smooth, rough}) { EXPECT_GE(v, 0.0f); EXPECT_LE(v, 1.0f); }
}

// The height with no craters, at defaults, for comparisons.
static float heightWithoutCraters(float x, float z)
{
    Crater* c = g_craters; int n = g_nCraters;
    g_craters = nullptr; g_nCraters = 0;
    float h = terrainHeight(x, z);
    g_craters = c; g_nCraters = n;
    return h;
}

// Base height alone: the ground with the ranges removed.
static float baseAt(float x, float z)
{
    Settings s = S;
    S.mountainMinH = 0; S.mountainMaxH = 0;
    float h = heightWithoutCraters(x, z);
    S = s;
    return h;
}

TEST_F(HeightTest, CraterProfileOfADefaultBomb)
{
    float cx, cz;
    ASSERT_TRUE(findRangePoint(&cx, &cz));
    addCrater({cx, cz, 260.0f, 83.2f, 62.4f});
    struct Case { float d; float expectOverBase; float tol; };
    // Centre: bowl 62.4 down (the rim there is negligible); at the bowl
    // radius: the rim peak, 0.35 x depth, over full flattening.
    const Case cases[] = {{0.0f, -62.4f, 1e-4f}, {83.2f, 0.35f * 62.4f, 1e-4f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.d);
        float x = cx + c.d, z = cz;
        EXPECT_NEAR(terrainHeight(x, z) - baseAt(x, z), c.expectOverBase, c.tol);
    }
    // Beyond 169 the ranges come back progressively; at 260 and beyond the
    // crater has no effect at all.
    for (float d : {260.0f, 261.0f, 400.0f})
        EXPECT_EQ(terrainHeight(cx, cz + d), heightWithoutCraters(cx, cz + d)) << d;
    float d = 200.0f;
    float withCrater = terrainHeight(cx + d, cz), without = heightWithoutCraters(cx + d, cz);
    float base = baseAt(cx + d, cz);
    if (fabsf(without - base) > 1.0f) {
        EXPECT_LT(fabsf(withCrater - base), fabsf(without - base));
        EXPECT_GT(fabsf(withCrater - base), 0.0f);
    }
}

TEST_F(HeightTest, OverlappingCratersAddDigsButFlattenOnce)
{
    float cx, cz;
    ASSERT_TRUE(findRangePoint(&cx, &cz));
    Crater a = {cx, cz, 260.0f, 83.2f, 62.4f};
    Crater b = {cx + 30.0f, cz, 200.0f, 64.0f, 48.0f};
    float x = cx + 10.0f, z = cz + 5.0f;
    float h0 = heightWithoutCraters(x, z), base = baseAt(x, z);
    addCrater(a);
    float digA = terrainHeight(x, z) - base;  // fully flattened by a alone
    free(g_craters); g_craters = nullptr; g_nCraters = 0; g_craterCap = 0;
    addCrater(b);
    float digB = terrainHeight(x, z) - base;
    addCrater(a);
    float both = terrainHeight(x, z);
    EXPECT_NEAR(both, base + digA + digB, 1e-3f);
    // A summed flattening would overshoot past the base when both are 1.
    EXPECT_NE(h0, base);
}

TEST_F(HeightTest, CraterListGrowsAndKeepsItsContents)
{
    struct Step { int adds; int cap; };
    const Step steps[] = {{1, 32}, {32, 32}, {33, 64}, {64, 64}, {65, 128}};
    int added = 0;
    for (const Step& s : steps) {
        while (added < s.adds) {
            addCrater({(float)added, -(float)added, 1.0f + added, 0.5f, 20.0f});
            added++;
        }
        EXPECT_EQ(g_nCraters, s.adds);
        EXPECT_EQ(g_craterCap, s.cap);
    }
    for (int k = 0; k < added; k++) {
        EXPECT_EQ(g_craters[k].x, (float)k);
        EXPECT_EQ(g_craters[k].z, -(float)k);
        EXPECT_EQ(g_craters[k].radius, 1.0f + k);
    }
}

TEST_F(HeightTest, ZeroSizedCraterChangesNothing)
{
    addCrater({0.0f, 0.0f, 0.0f, 0.0f, 20.0f});
    EXPECT_EQ(terrainHeight(0.0f, 0.0f), -1.0f);
}

TEST_F(HeightTest, CraterListPastItsBudgetSavesAndExits)
{
    // 64 craters fit in the budget, the 65th needs 128: the program saves
    // its settings, says why on stderr and exits 1.
    const std::string dir = makeScratchDir("height");
    const char* home = getenv("HOME");
    std::string oldHome = home ? home : "";
    setEnvironment("HOME", dir.c_str());
    g_craterBudget = 64 * sizeof(Crater);
    EXPECT_EXIT({
        for (int k = 0; k < 65; k++) addCrater({0, 0, 1, 1, 20});
    }, ::testing::ExitedWithCode(1), "out of memory");
    for (int k = 0; k < 64; k++) addCrater({0, 0, 1, 1, 20});
    EXPECT_EQ(g_craterCap, 64);
    std::string cfg = std::string(dir) + "/.mirazhul.cfg";
    // The death test ran in a child; its saved file is what it left behind.
    FILE* f = fopen(cfg.c_str(), "r");
    EXPECT_NE(f, nullptr) << "settings were not saved before exiting";
    if (f) fclose(f);
    remove(cfg.c_str());
    rmdir(dir.c_str());
    setEnvironment("HOME", oldHome.c_str());
}
