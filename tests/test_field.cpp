// The cactus field stage: which cells hold cacti and where, the reach circle
// and the crater exclusion with their exact boundaries, the cache key and
// what makes it stale, and a rebuild cut short by the batch's budget.
#include <gtest/gtest.h>
#include <cmath>
#include <cstdlib>
#include <map>
#include <utility>
#include <vector>

#include "flight/flight.h"
#include "state/settings.h"
#include "cacti/field.h"
#include "terrain/height.h"
#include "terrain/noise.h"
#include "nearest_cut.h"
#include "tubereader.h"
#include "world.h"

namespace {

// Every case starts from the start of a run (an empty gCacti, no craters,
// the camera at its start) with the render distance at its lowest, 40.
class Field : public WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        g_viewRadius = 40.0f;
    }

    // A rebuild with the camera at (x, z), whatever the key says.
    std::vector<CactusRead> rebuildAt(float x, float z)
    {
        camPos.x = x;
        camPos.z = z;
        ck.valid = 0;
        updateCactusField();
        return readCacti(gCacti);
    }

    // Runs the stage once more and tells whether it rebuilt the field: a
    // reused field keeps the stand-in count planted here.
    bool nextUpdateRebuilds()
    {
        EXPECT_GE(gCacti.cap, 2);
        gCacti.count = 2;
        updateCactusField();
        return gCacti.count != 2;
    }
};

// Where the cactus of a cell stands, for building exact boundary cases.
void cellFoot(int32_t ix, int32_t iz, float* px, float* pz)
{
    auto frac = [](int32_t i, int32_t j) { return (float)(latticeHash(i, j) & 0xFFFFFFu) / 16777215.0f; };
    float jx = frac((int32_t)(5u * (uint32_t)ix + 1u), (int32_t)(9u * (uint32_t)iz + 2u));
    float jz = frac((int32_t)(11u * (uint32_t)ix + 3u), (int32_t)(3u * (uint32_t)iz + 4u));
    *px = ((float)ix + 0.5f) * 3.0f + (jx - 0.5f) * 3.0f * 0.7f;
    *pz = ((float)iz + 0.5f) * 3.0f + (jz - 0.5f) * 3.0f * 0.7f;
}

std::pair<int, int> cellOf(const CactusRead& c)
{
    return {(int)floorf(c.foot.x / 3.0f), (int)floorf(c.foot.z / 3.0f)};
}

// The trunk's first vertex lies on the +z side of the foot, so its x is the
// foot's x to the bit.
float exactFootX(const std::vector<TubeRead>& tubes, const CactusRead& c)
{
    return ringVertex(gCacti, tubes[c.firstTube], 0, 0).x;
}

// The share of cells holding a cactus follows cactusFreq: none at 0, about
// all within the reach circle (pi R^2 / 9 cells) at 1.
TEST_F(Field, DensityFollowsTheFrequency)
{
    const float cells = kPi * 56.0f * 56.0f / 9.0f;
    struct Row { float freq; };
    for (Row r : {Row{0.0f}, Row{0.35f}, Row{1.0f}}) {
        S.cactusFreq = r.freq;
        std::vector<CactusRead> cacti = rebuildAt(3.0f, -2.0f);
        if (r.freq == 0.0f) {
            EXPECT_EQ(gCacti.count, 0);
        }
        EXPECT_NEAR((float)cacti.size(), r.freq * cells, 0.06f * cells + 1.0f) << "frequency " << r.freq;
        EXPECT_EQ(ck.valid, 1);
        EXPECT_EQ(ck.inputs.cactusFreq, r.freq);
    }
}

// Placement does not depend on the camera: builds from different places,
// negative coordinates included, agree on every cactus within reach of
// both; each stands inside its own cell within reach of its camera, and
// the cacti come row by row, rows in increasing z, cells in increasing x.
TEST_F(Field, PlacementIsIndependentOfTheCamera)
{
    const float R = 56.0f;
    struct Cam { float x, z; };
    const Cam cams[] = {{0, 0}, {20, -30}, {-25, 10}, {0, 52}, {-52, 0}, {-1000.5f, 777.25f},
                        {-970.5f, 757.25f}};
    struct Seen { float x, z, height; int arms; };
    std::vector<std::map<std::pair<int, int>, Seen>> builds;
    for (const Cam& cam : cams) {
        std::vector<CactusRead> cacti = rebuildAt(cam.x, cam.z);
        std::vector<TubeRead> tubes = readTubes(gCacti);
        std::map<std::pair<int, int>, Seen> seen;
        std::pair<int, int> last = {0, 0};
        for (size_t i = 0; i < cacti.size(); i++) {
            const CactusRead& c = cacti[i];
            std::pair<int, int> cell = cellOf(c);
            if (i > 0) {
                EXPECT_TRUE(cell.second > last.second || (cell.second == last.second && cell.first > last.first));
            }
            last = cell;
            EXPECT_LE(fabsf(c.foot.x - ((float)cell.first + 0.5f) * 3.0f), 1.05f + 1e-4f);
            EXPECT_LE(fabsf(c.foot.z - ((float)cell.second + 0.5f) * 3.0f), 1.05f + 1e-4f);
            EXPECT_LE(hypotf(c.foot.x - cam.x, c.foot.z - cam.z), R + 1e-3f);
            seen[cell] = {exactFootX(tubes, c), c.foot.z, c.height, c.arms};
        }
        EXPECT_GT(seen.size(), 200u);
        builds.push_back(seen);
    }
    int compared = 0;
    for (size_t a = 0; a < builds.size(); a++)
        for (size_t b = 0; b < builds.size(); b++) {
            if (a == b) continue;
            for (const auto& [cell, s] : builds[a]) {
                if (hypotf(s.x - cams[b].x, s.z - cams[b].z) > R - 1e-2f) continue;
                auto it = builds[b].find(cell);
                ASSERT_NE(it, builds[b].end()) << "cell " << cell.first << "," << cell.second
                                               << " missing seen from camera " << b;
                EXPECT_EQ(it->second.x, s.x);
                EXPECT_NEAR(it->second.z, s.z, 1e-4f);
                EXPECT_NEAR(it->second.height, s.height, 1e-4f);
                EXPECT_EQ(it->second.arms, s.arms);
                compared++;
            }
        }
    EXPECT_GT(compared, 1000);
}

// Each cactus gets the detail of its own distance from the camera.
TEST_F(Field, LevelOfDetailFollowsTheDistanceFromTheCamera)
{
    g_viewRadius = 128.0f;
    const float cx = 7.0f, cz = -11.0f;
    int bands[3] = {0, 0, 0};
    for (const CactusRead& c : rebuildAt(cx, cz)) {
        float d = hypotf(c.foot.x - cx, c.foot.z - cz);
        if (fabsf(d - 90.0f) < 1e-2f || fabsf(d - 160.0f) < 1e-2f) continue;
        int band = d < 90.0f ? 0 : d < 160.0f ? 1 : 2;
        const int sides[3] = {10, 7, 5};
        EXPECT_EQ(c.trunkSides, sides[band]) << "distance " << d;
        bands[band]++;
    }
    EXPECT_GT(bands[0], 100);
    EXPECT_GT(bands[1], 100);
    EXPECT_EQ(bands[2], 0);  // the reach is 144
}

// A cactus exactly on the reach circle is built; a hair beyond, it is not.
// Likewise a cactus exactly on a crater's radius stays, and one a hair
// inside is cleared.
TEST_F(Field, ReachAndCraterBoundariesAreExact)
{
    std::vector<CactusRead> around = rebuildAt(0.0f, 0.0f);
    std::pair<int, int> cell = {0, 0};
    for (const CactusRead& c : around)
        if (c.foot.x > 30.0f && c.foot.x < 50.0f && fabsf(c.foot.z) < 10.0f) cell = cellOf(c);
    ASSERT_NE(cell.first, 0) << "no cactus to test with";
    float px, pz;
    cellFoot(cell.first, cell.second, &px, &pz);

    auto holds = [&](float cx, float cz) {
        std::vector<CactusRead> cacti = rebuildAt(cx, cz);
        std::vector<TubeRead> tubes = readTubes(gCacti);
        for (const CactusRead& c : cacti)
            if (cellOf(c) == cell) {
                EXPECT_EQ(exactFootX(tubes, c), px);
                return true;
            }
        return false;
    };
    float onCircle = px - 56.0f;  // exact, so px - onCircle is exactly the reach
    EXPECT_TRUE(holds(onCircle, pz));
    EXPECT_FALSE(holds(onCircle - 0.001f, pz));

    Crater crater = {px + 1.5f, pz, 0.0f, 0.5f, 1.0f};
    crater.radius = fabsf(px - crater.x);
    g_craters = &crater;
    g_nCraters = 1;
    EXPECT_TRUE(holds(0.0f, 0.0f));
    crater.radius = nextafterf(crater.radius, INFINITY);
    EXPECT_FALSE(holds(0.0f, 0.0f));
}

// A crater clears the cacti strictly inside it and leaves every other one
// where it was.
TEST_F(Field, CraterClearsTheCactiInsideIt)
{
    std::vector<CactusRead> before = rebuildAt(0.0f, 0.0f);
    Crater craters[2] = {{60.0f, 60.0f, 5.0f, 2.0f, 1.0f}, {10.0f, -4.0f, 12.0f, 5.0f, 2.0f}};
    g_craters = craters;
    g_nCraters = 2;
    std::vector<CactusRead> after = rebuildAt(0.0f, 0.0f);
    std::map<std::pair<int, int>, CactusRead> kept;
    for (const CactusRead& c : after) kept[cellOf(c)] = c;
    int cleared = 0;
    for (const CactusRead& c : before) {
        float d = hypotf(c.foot.x - 10.0f, c.foot.z + 4.0f);
        if (fabsf(d - 12.0f) < 1e-3f) continue;
        bool present = kept.count(cellOf(c)) > 0;
        EXPECT_EQ(present, d > 12.0f) << "cactus " << d << " from the crater's centre";
        if (present) {
            EXPECT_NEAR(kept[cellOf(c)].foot.x, c.foot.x, 1e-5f);
        }
        cleared += !present;
    }
    EXPECT_GT(cleared, 10);
    EXPECT_EQ(after.size() + cleared, before.size());
}

// Moving exactly 0.9 of the margin keeps the field, any farther rebuilds
// it; the camera's height plays no part.
TEST_F(Field, ReuseReachesExactlyNineTenthsOfTheMargin)
{
    struct Row { float radius, freq; };
    for (Row r : {Row{40.0f, 0.35f}, Row{200.0f, 0.02f}}) {
        g_viewRadius = r.radius;
        S.cactusFreq = r.freq;
        float D = fmaxf(0.12f * r.radius, 16.0f);
        float reuse = 0.9f * D;
        rebuildAt(0.0f, 0.0f);
        camPos.y = 300.0f;
        EXPECT_FALSE(nextUpdateRebuilds()) << r.radius;
        camPos.x = reuse;
        EXPECT_FALSE(nextUpdateRebuilds()) << r.radius;
        camPos.x = 0.0f;
        camPos.z = -reuse;
        EXPECT_FALSE(nextUpdateRebuilds()) << r.radius;
        camPos.z = nextafterf(-reuse, -INFINITY);
        EXPECT_TRUE(nextUpdateRebuilds()) << r.radius;
        EXPECT_EQ(ck.z, camPos.z);
    }
}

// Every cactus setting and the render distance are part of the key (a hue
// change must recolour the whole field); terrain settings are not.
TEST_F(Field, KeyedSettingsRebuildAndTerrainSettingsDoNot)
{
    struct Row { const char* what; void (*change)(); bool rebuilds; };
    const Row rows[] = {
        {"cactusHue", [] { S.cactusHue = 0.6f; }, true},
        {"cactusFreq", [] { S.cactusFreq += 0.02f; }, true},
        {"cactusSizeVar", [] { S.cactusSizeVar -= 0.02f; }, true},
        {"cactusMinSize", [] { S.cactusMinSize += 0.5f; }, true},
        {"cactusMaxSize", [] { S.cactusMaxSize -= 0.5f; }, true},
        {"maxArms", [] { S.maxArms += 1; }, true},
        {"viewRadius", [] { g_viewRadius += 16.0f; }, true},
        {"key cleared", [] { ck.valid = 0; }, true},
        {"new crater", [] { addCrater({400.0f, 400.0f, 10.0f, 4.0f, 20.0f}); }, true},
        {"mountainMaxH", [] { S.mountainMaxH += 1.0f; }, false},
        {"mountainFreq", [] { S.mountainFreq += 0.05f; }, false},
        {"terrainHue", [] { S.terrainHue += 0.01f; }, false},
    };
    for (const Row& r : rows) {
        S = kDefaultSettings;
        g_viewRadius = 40.0f;
        rebuildAt(1.0f, 2.0f);
        r.change();
        EXPECT_EQ(nextUpdateRebuilds(), r.rebuilds) << r.what;
    }
    S = kDefaultSettings;
    rebuildAt(1.0f, 2.0f);
    S.cactusHue = 0.6f;
    updateCactusField();
    Rgb want = hsv2rgb(0.6f, 0.7f, 0.9f);
    ASSERT_GT(gCacti.count, 0);
    for (int v = 0; v < gCacti.count; v++) {
        ASSERT_EQ(gCacti.col[3 * v], want.r);
        ASSERT_EQ(gCacti.col[3 * v + 1], want.g);
        ASSERT_EQ(gCacti.col[3 * v + 2], want.b);
    }
}

// A field that cannot be held whole keeps the nearest cacti: all the cacti
// of the full field within some distance of the camera and none beyond it,
// as many as fit, each as in the full field and in the same order -- on one
// thread or several. The key is stored, so the next frames do not try again.
TEST_F(Field, CutFieldKeepsTheNearestCactiThatFit)
{
    struct Case { float camX, camZ; size_t budget; int workers; };
    const Case cases[] = {
        {0.0f, 0.0f, 2 * 8192 * 24, 1},
        {0.0f, 0.0f, 4 * 8192 * 24, 3},
        {-4321.5f, 987.25f, 4 * 8192 * 24 + 100, 1},
        {-4321.5f, 987.25f, 16 * 8192 * 24, 3},
        {0.0f, 0.0f, 3 * 8192 * 24, 1},           // budgets between two doublings
        {-4321.5f, 987.25f, 11 * 8192 * 24 + 100, 3},
    };
    size_t fullBudget = g_batchBudget;
    int savedWorkers = g_cactusWorkers;
    g_viewRadius = 128.0f;
    S.maxArms = 12;
    for (const Case& c : cases) {
        SCOPED_TRACE("camera " + std::to_string(c.camX) + ", budget " + std::to_string(c.budget));
        g_cactusWorkers = c.workers;
        g_batchBudget = fullBudget;
        std::vector<CactusRead> cacti = rebuildAt(c.camX, c.camZ);
        std::vector<TubeRead> tubes = readTubes(gCacti);
        LineBatch full = gCacti;
        gCacti = {nullptr, nullptr, 0, 0};
        std::vector<MeshPart> parts;
        for (size_t k = 0; k < cacti.size(); k++) {
            float px, pz;
            std::pair<int, int> cell = cellOf(cacti[k]);
            cellFoot(cell.first, cell.second, &px, &pz);
            int first = tubes[cacti[k].firstTube].first;
            int end = k + 1 < cacti.size() ? tubes[cacti[k + 1].firstTube].first : full.indices;
            int vertices = (int)(full.idx[end - 1] + 1 - full.idx[first]);   // stored in a run
            parts.push_back({first, end, vertices,
                             (px - c.camX) * (px - c.camX) + (pz - c.camZ) * (pz - c.camZ)});
        }

        g_batchBudget = c.budget;
        rebuildAt(c.camX, c.camZ);
        // As large as the budget lets it be: whole blocks of 8192 vertices,
        // and one block more, with the indices it brings, would not fit.
        int indexBlocks = (full.indices + full.count - 1) / full.count;
        EXPECT_LE(batchBytes(&gCacti), c.budget);
        EXPECT_EQ(gCacti.cap % 8192, 0);
        EXPECT_GT(batchBytes(&gCacti) + 8192 * (24 + 4 * (size_t)indexBlocks), c.budget);
        EXPECT_GT(gCacti.count, 0);
        EXPECT_LT(gCacti.count, full.count);
        EXPECT_TRUE(expectNearestCut(full, parts, gCacti));
        EXPECT_EQ(ck.valid, 1);
        EXPECT_FALSE(nextUpdateRebuilds());
        freeBatch(&full);
        freeBatch(&gCacti);
    }
    g_cactusWorkers = savedWorkers;
}

// A field that fits its budget is held whole however far the budget is from
// a power of two: every cactus, as many vertices and indices as the field
// has.
TEST_F(Field, FieldThatFitsABudgetBetweenDoublingsIsHeldWhole)
{
    size_t fullBudget = g_batchBudget;
    g_viewRadius = 128.0f;
    std::vector<CactusRead> cacti = rebuildAt(100.0f, -50.0f);
    int vertices = gCacti.count, indices = gCacti.indices;
    ASSERT_GT(vertices, 3 * 8192);
    for (size_t spare : {(size_t)0, (size_t)28 * 8191}) {
        SCOPED_TRACE(spare);
        freeBatch(&gCacti);
        g_batchBudget = 24 * (size_t)vertices + 4 * (size_t)indices + spare;
        EXPECT_EQ(rebuildAt(100.0f, -50.0f).size(), cacti.size());
        EXPECT_EQ(gCacti.count, vertices);
        EXPECT_EQ(gCacti.cap, vertices);
        EXPECT_EQ(gCacti.indices, indices);
        EXPECT_EQ(gCacti.idxCap, indices);
    }
    g_batchBudget = fullBudget;
}

}  // namespace
