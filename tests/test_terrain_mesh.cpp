// The terrain mesh stage: layout, cache key, segments and memory limits.
#include <gtest/gtest.h>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

#include "flight/flight.h"
#include "state/settings.h"
#include "render/batch.h"
#include "render/vecmath.h"
#include "terrain/height.h"
#include "terrain/mesh.h"
#include "bits.h"
#include "lanes.h"
#include "scratch.h"
#include "world.h"
#include "nearest_cut.h"

// The start of a run: default settings, render distance 128, the camera at
// the origin, no craters, an empty gTerr and a stale key.
class TerrainMeshTest : public WorldTest {
protected:
    // Builds now, whatever the key says.
    void rebuild() { tk.valid = 0; updateTerrainMesh(); }
};

// Lattice points (m1, m2), |m| <= half, with m1^2 + m2^2 <= r2: the grid
// points of the cull disc around a camera sitting on a grid point.
static int latticeDiscCount(int half, double r2)
{
    int count = 0;
    for (int a = -half; a <= half; a++)
        for (int b = -half; b <= half; b++)
            if ((double)a * a + (double)b * b <= r2) count++;
    return count;
}

TEST_F(TerrainMeshTest, LayoutAndVertexCountAtTheRenderDistanceLimits)
{
    struct Case {
        float view, a, fogEnd, margin; int n; float cullR, origin;
    };
    const float a960 = 1920.0f / 360.0f;
    const Case cases[] = {
        {40.0f, 2.5f, 32.0f, 24.0f, 50, 58.5f, -62.5f},
        {128.0f, 2.5f, 120.0f, 24.0f, 121, 120.0f + 24.0f + 2.5f, -150.0f},
        {960.0f, a960, 952.0f, 0.18f * 960.0f, 427, 952.0f + 0.18f * 960.0f + a960, -213.0f * a960},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.view);
        g_viewRadius = c.view;
        TerrainLayout L = terrainLayout(0.0f, 0.0f);
        EXPECT_FLOAT_EQ(L.a, c.a);
        EXPECT_EQ(L.fogEnd, c.fogEnd);
        EXPECT_FLOAT_EQ(L.margin, c.margin);
        EXPECT_EQ(L.n, c.n);
        EXPECT_FLOAT_EQ(L.cullR, c.cullR);
        EXPECT_FLOAT_EQ(L.x0, c.origin);
        EXPECT_EQ(L.x0, L.z0);

        rebuild();
        // The camera sits on a grid point and the disc stays clear of the
        // grid's edges, so every point in it emits both segments.
        double rInSteps = (double)c.cullR / (double)c.a;
        int points = latticeDiscCount(c.n / 2, rInSteps * rInSteps);
        EXPECT_EQ(gTerr.count, 4 * points);
        EXPECT_EQ(tk.inputs.viewRadius, c.view);
    }
}

TEST_F(TerrainMeshTest, GridIsAnchoredToMultiplesOfTheStep)
{
    camPos = {-3.7f, 14.0f, 12.1f};
    TerrainLayout L = terrainLayout(camPos.x, camPos.z);
    EXPECT_EQ(L.x0, -155.0f);   // floor(-152.7 / 2.5) = -62
    EXPECT_EQ(L.z0, -137.5f);   // floor(-136.9 / 2.5) = -55
    rebuild();
    ASSERT_GT(gTerr.count, 0);
    for (int v = 0; v < gTerr.count; v++) {
        float x = gTerr.pos[3 * v], y = gTerr.pos[3 * v + 1], z = gTerr.pos[3 * v + 2];
        float fi = (x - L.x0) / L.a, fj = (z - L.z0) / L.a;
        ASSERT_EQ(fi, floorf(fi)) << "vertex " << v;
        ASSERT_EQ(fj, floorf(fj)) << "vertex " << v;
        ASSERT_EQ(y, terrainHeight(x, z)) << "vertex " << v;
    }
}

TEST_F(TerrainMeshTest, SegmentsRunOneStepAlongXOrZFromPointsInsideTheDisc)
{
    camPos = {5.3f, 14.0f, -8.8f};
    rebuild();
    TerrainLayout L = terrainLayout(camPos.x, camPos.z);
    for (int v = 0; v < gTerr.count; v += 2) {
        const float* p = gTerr.pos + 3 * v;
        float dx = p[0] - camPos.x, dz = p[2] - camPos.z;
        ASSERT_LE(dx * dx + dz * dz, L.cullR * L.cullR);
        bool alongX = p[3] == p[0] + L.a && p[5] == p[2];
        bool alongZ = p[3] == p[0] && p[5] == p[2] + L.a;
        ASSERT_TRUE(alongX != alongZ) << "segment " << v / 2;
    }
}

TEST_F(TerrainMeshTest, ColourFollowsHeightFromDarkGroundToBrightPeaks)
{
    rebuild();
    Rgb dark = hsv2rgb(S.terrainHue, 0.55f, 0.3f);
    float maxH = 0;
    for (int v = 0; v < gTerr.count; v++) {
        float y = gTerr.pos[3 * v + 1];
        const float* c = gTerr.col + 3 * v;
        if (y <= 0.0f) {
            ASSERT_EQ(c[0], dark.r);
            ASSERT_EQ(c[1], dark.g);
            ASSERT_EQ(c[2], dark.b);
        }
        float value = 0.3f + 0.55f * fminf(fmaxf(y / 26.0f, 0.0f), 1.0f);
        ASSERT_NEAR(c[0], value, 1e-6f);   // sector 0: red is the value
        maxH = fmaxf(maxH, y);
    }
    EXPECT_GT(maxH, 0.0f);
}

// Writes a sentinel into the built mesh: it survives only if nothing rebuilds.
static void markMesh() { gTerr.pos[0] = 1e9f; }
static bool meshRebuilt() { return gTerr.pos[0] != 1e9f; }

TEST_F(TerrainMeshTest, ReuseDistanceKeepsAt21_5AndRebuildsAt21_7)
{
    struct Case { float dx, dz; bool rebuilds; };
    const Case cases[] = {
        {21.5f, 0.0f, false}, {0.0f, -21.5f, false}, {15.2f, 15.2f, false},
        {21.7f, 0.0f, true},  {0.0f, -21.7f, true},  {15.4f, -15.4f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << "," << c.dz);
        camPos = {0.0f, 14.0f, 0.0f};
        rebuild();
        markMesh();
        camPos = {c.dx, 14.0f, c.dz};
        updateTerrainMesh();
        EXPECT_EQ(meshRebuilt(), c.rebuilds);
        EXPECT_EQ(tk.x, c.rebuilds ? c.dx : 0.0f);
        EXPECT_EQ(tk.z, c.rebuilds ? c.dz : 0.0f);
    }
}

TEST_F(TerrainMeshTest, KeyedInputsRebuildAndOthersDoNot)
{
    struct Case { const char* what; void (*change)(); bool rebuilds; };
    const Case cases[] = {
        {"terrainHue", [] { S.terrainHue = 0.2f; }, true},
        {"mountainFreq", [] { S.mountainFreq = 1.5f; }, true},
        {"mountainRough", [] { S.mountainRough = 0.6f; }, true},
        {"mountainMinH", [] { S.mountainMinH = 7.0f; }, true},
        {"mountainMaxH", [] { S.mountainMaxH = 27.0f; }, true},
        {"viewRadius", [] { g_viewRadius = 136.0f; }, true},
        {"valid cleared", [] { tk.valid = 0; }, true},
        {"new crater", [] { addCrater({400.0f, 400.0f, 10.0f, 4.0f, 20.0f}); }, true},
        {"cactusFreq", [] { S.cactusFreq = 0.9f; }, false},
        {"cactusSizeVar", [] { S.cactusSizeVar = 0.1f; }, false},
        {"cactusMinSize", [] { S.cactusMinSize = 2.0f; }, false},
        {"cactusMaxSize", [] { S.cactusMaxSize = 20.0f; }, false},
        {"cactusHue", [] { S.cactusHue = 0.7f; }, false},
        {"maxArms", [] { S.maxArms = 0; }, false},
        {"camera height", [] { camPos.y = 300.0f; }, false},
        {"camera turn", [] { camYaw = 2.0f; camPitch = -1.0f; }, false},
    };
    float yaw = camYaw, pitch = camPitch;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        S = kDefaultSettings; g_viewRadius = 128.0f; camPos = {0, 14, 0};
        rebuild();
        markMesh();
        c.change();
        updateTerrainMesh();
        EXPECT_EQ(meshRebuilt(), c.rebuilds);
    }
    camYaw = yaw; camPitch = pitch;
}

TEST_F(TerrainMeshTest, HueChangeRecoloursTheMesh)
{
    rebuild();
    Rgb before = {gTerr.col[0], gTerr.col[1], gTerr.col[2]};
    S.terrainHue = 0.6f;
    updateTerrainMesh();
    EXPECT_EQ(tk.inputs.terrainHue, 0.6f);
    EXPECT_NE(gTerr.col[2], before.b);
    EXPECT_GT(gTerr.col[2], gTerr.col[0]);   // blue now dominates
}

// Height and colour of every vertex of the current mesh, by exact position.
struct VertexData { float y, r, g, b; };
static std::map<std::pair<float, float>, VertexData> meshVertices()
{
    std::map<std::pair<float, float>, VertexData> m;
    for (int v = 0; v < gTerr.count; v++) {
        const float* p = gTerr.pos + 3 * v;
        const float* c = gTerr.col + 3 * v;
        m[{p[0], p[2]}] = {p[1], c[0], c[1], c[2]};
    }
    return m;
}

TEST_F(TerrainMeshTest, SharedGridPointsAreIdenticalBetweenBuilds)
{
    camPos = {0.0f, 14.0f, 0.0f};
    rebuild();
    auto first = meshVertices();
    camPos = {37.3f, 14.0f, -12.6f};
    rebuild();
    auto second = meshVertices();
    int shared = 0;
    for (const auto& [xz, v] : second) {
        auto it = first.find(xz);
        if (it == first.end()) continue;
        shared++;
        ASSERT_EQ(v.y, it->second.y);
        ASSERT_EQ(v.r, it->second.r);
        ASSERT_EQ(v.g, it->second.g);
        ASSERT_EQ(v.b, it->second.b);
    }
    EXPECT_GT(shared, (int)second.size() / 2);
}

// A 3 x 3 grid with step 1 at the origin; heights and colours tell points apart.
struct SmallGrid {
    float hgt[9], cr[9], cg[9], cb[9];
    TerrainGrid grid()
    {
        for (int k = 0; k < 9; k++) { hgt[k] = 10.0f + k; cr[k] = k / 8.0f; cg[k] = 1.0f - k / 8.0f; cb[k] = 0.5f; }
        return {3, 0.0f, 0.0f, 1.0f, hgt, cr, cg, cb};
    }
};

TEST_F(TerrainMeshTest, SegmentOrderCullAndEndpointColours)
{
    // Cull radius 1 around (0, 0) holds points 0, 1 and 3; each still joins
    // neighbours that lie outside the disc, in row-major order, +x first.
    SmallGrid sg;
    TerrainGrid g = sg.grid();
    LineBatch b = {nullptr, nullptr, 0, 0};
    ASSERT_TRUE(appendTerrainSegments(&b, g, 0.0f, 0.0f, 1.0f));
    const int want[][2] = {{0, 1}, {0, 3}, {1, 2}, {1, 4}, {3, 4}, {3, 6}};
    ASSERT_EQ(b.count, 12);
    for (int s = 0; s < 6; s++) {
        for (int e = 0; e < 2; e++) {
            int k = want[s][e];
            const float* p = b.pos + 3 * (2 * s + e);
            const float* c = b.col + 3 * (2 * s + e);
            SCOPED_TRACE(testing::Message() << "segment " << s << " end " << e);
            EXPECT_EQ(p[0], (float)(k % 3));
            EXPECT_EQ(p[1], sg.hgt[k]);
            EXPECT_EQ(p[2], (float)(k / 3));
            EXPECT_EQ(c[0], sg.cr[k]);
            EXPECT_EQ(c[1], sg.cg[k]);
            EXPECT_EQ(c[2], sg.cb[k]);
        }
    }
    freeBatch(&b);
}

TEST_F(TerrainMeshTest, LastColumnAndRowEmitNoOutwardSegments)
{
    SmallGrid sg;
    TerrainGrid g = sg.grid();
    LineBatch b = {nullptr, nullptr, 0, 0};
    ASSERT_TRUE(appendTerrainSegments(&b, g, 1.0f, 1.0f, 100.0f));
    EXPECT_EQ(b.count, 2 * 12);   // 2 x 3 segments along x, 3 x 2 along z
    for (int v = 0; v < b.count; v++) {
        EXPECT_LE(b.pos[3 * v], 2.0f);
        EXPECT_LE(b.pos[3 * v + 2], 2.0f);
    }
    freeBatch(&b);
}

// A mesh that cannot be held whole keeps the segments of the points nearest
// the camera, each as in the full mesh and in the same order, as many as fit;
// the key is stored all the same.
TEST_F(TerrainMeshTest, CutMeshKeepsTheNearestGround)
{
    struct Case { float camX, camZ; size_t budget; };
    const Case cases[] = {
        {17.0f, -4.0f, 8192 * 28},   // 24 bytes a vertex, 4 its index
        {17.0f, -4.0f, 4 * 8192 * 28 + 100},
        {-3000.5f, 1234.25f, 16384 * 28},
    };
    size_t fullBudget = g_batchBudget;
    LineBatch saved = gTerr;
    g_viewRadius = 128.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE("camera " + std::to_string(c.camX) + ", budget " + std::to_string(c.budget));
        camPos = {c.camX, 14.0f, c.camZ};
        g_batchBudget = fullBudget;
        gTerr = {nullptr, nullptr, 0, 0};
        rebuild();
        LineBatch full = gTerr;
        std::vector<MeshPart> parts;   // each segment, by its first point
        for (int v = 0; v < full.count; v += 2) {
            float dx = full.pos[3 * v] - c.camX, dz = full.pos[3 * v + 2] - c.camZ;
            parts.push_back({v, v + 2, 2, dx * dx + dz * dz});
        }

        g_batchBudget = c.budget;
        gTerr = {nullptr, nullptr, 0, 0};
        rebuild();
        EXPECT_EQ(tk.valid, 1);
        EXPECT_LE(batchBytes(&gTerr), c.budget);
        EXPECT_GT(gTerr.count, 0);
        EXPECT_TRUE(expectNearestCut(full, parts, gTerr));
        freeBatch(&full);
        freeBatch(&gTerr);
    }
    gTerr = saved;
}

TEST_F(TerrainMeshTest, ScratchArraysPastTheirBudgetSaveAndExit)
{
    // A fresh process, so the grid arrays have not grown yet.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The re-run child inherits HOME from this process and must save there.
    const char* home = getenv("HOME");
    std::string dir = home ? home : "";
    std::string oldHome = dir;
    if (dir.find("mirazhul-mesh-") == std::string::npos) {
        dir = makeScratchDir("mesh");
        setEnvironment("HOME", dir.c_str());
    }
    g_terrainScratchBudget = 1000;
    EXPECT_EXIT(rebuild(), ::testing::ExitedWithCode(1), "out of memory");
    std::string cfg = std::string(dir) + "/.mirazhul.cfg";
    EXPECT_EQ(access(cfg.c_str(), F_OK), 0) << "settings were not saved before exiting";
    remove(cfg.c_str());
    rmdir(dir.c_str());
    setEnvironment("HOME", oldHome.c_str());
}

// Each drawing chunk of a rebuild holds the box of its own vertices, the
// same as bounding those vertices one by one gives: at the render
// distances' ends and off a grid point, craters on the ground or not, at
// every lane width.
TEST_F(TerrainMeshTest, ChunkBoxesAreTheBoxesOfTheirVertices)
{
    struct Case { float view, camX, camZ; bool craters; };
    const Case cases[] = {
        {40.0f, 0.0f, 0.0f, false}, {128.0f, 13.3f, -7.9f, false},
        {128.0f, -301.7f, 45.2f, true}, {960.0f, 1234.5f, 987.6f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.view << " at " << c.camX << ", " << c.camZ);
        g_viewRadius = c.view;
        camPos.x = c.camX;
        camPos.z = c.camZ;
        if (c.craters) {
            for (int k = 0; k < 8; k++)
                addCrater({c.camX + 20.0f * (float)k - 70.0f, c.camZ + 9.0f * (float)k, 30.0f, 12.0f, 8.0f});
        }
        for (int lanes : laneWidths()) {
            SCOPED_TRACE(testing::Message() << lanes << " lanes");
            LanesFor form(lanes);
            rebuild();
            ASSERT_GT(gTerr.chunkCount, 1);
            EXPECT_TRUE(chunkBoxesAreTheirVertices(gTerr));
        }
    }
}
