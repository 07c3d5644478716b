// The fast tube sweep, cactus and cactus field against their plain forms:
// the same vertices, positions and colours bit for bit, in the same order,
// over many random paths, positions and settings. Each under every lane
// width this processor runs, the portable forms included.
#include <gtest/gtest.h>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

#include "flight/flight.h"
#include "state/settings.h"
#include "cacti/cactus.h"
#include "cacti/field.h"
#include "cacti/tube.h"
#include "render/batch.h"
#include "render/processor.h"
#include "terrain/height.h"

#include "bits.h"
#include "lanes.h"
#include "world.h"

namespace {

// Each test starts and ends with the world as a run starts it; the fast
// and plain batches are the test's own and released afterwards.
class CactiExactness : public WorldTest {
protected:
    LineBatch fast = {nullptr, nullptr, 0, 0};
    LineBatch plain = {nullptr, nullptr, 0, 0};
    std::vector<Crater> craters;
    std::mt19937 rng{20240611u};

    void SetUp() override
    {
        WorldTest::SetUp();
        // Room for the densest of these fields whole: a field cut short keeps
        // its nearest cacti, which the plain walk does not (test_field
        // checks that).
        g_batchBudget = (size_t)4 << 30;
    }
    void TearDown() override
    {
        freeBatch(&fast);
        freeBatch(&plain);
        WorldTest::TearDown();
    }

    // A fresh field rebuild into gCacti, against the plain rebuild.
    ::testing::AssertionResult rebuildMatches()
    {
        ck = {};
        updateCactusField();
        rebuildCactusFieldPlain(&plain);
        return sameBatch(gCacti, plain);
    }

    float uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); }
    int between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }

    // n random craters around (x, z) within spread, as the crater list.
    void scatterCraters(int n, float x, float z, float spread)
    {
        craters.clear();
        for (int i = 0; i < n; i++) {
            float r = uniform(3.0f, 30.0f);
            craters.push_back({x + uniform(-spread, spread), z + uniform(-spread, spread), r,
                               0.6f * r, uniform(1.0f, 8.0f)});
        }
        g_craters = craters.empty() ? nullptr : craters.data();
        g_nCraters = (int)craters.size();
    }

    // Random cactus settings: the key ranges mostly, now and then the kind of
    // value only a hand-edited configuration file holds.
    void randomCactusSettings()
    {
        S.cactusSizeVar = between(0, 5) == 0 ? 0.0f : uniform(0.0f, 0.95f);
        S.cactusMinSize = uniform(1.0f, 30.0f);
        S.cactusMaxSize = uniform(S.cactusMinSize, 30.0f);
        S.cactusHue = uniform(-1.5f, 2.5f);
        S.maxArms = between(0, 12);
        switch (between(0, 7)) {
        case 0: S.maxArms = between(13, 40); break;              // above the ceiling
        case 1: S.maxArms = -between(1, 5); break;               // below zero
        case 2: S.cactusMinSize = uniform(30.0f, 70.0f);         // taller than 64 rings
                S.cactusMaxSize = S.cactusMinSize + uniform(0.0f, 10.0f); break;
        case 3: std::swap(S.cactusMinSize, S.cactusMaxSize); break;  // min above max
        case 4: S.cactusMinSize = uniform(0.0f, 0.5f);           // tiny
                S.cactusMaxSize = uniform(0.0f, 1.0f); break;
        default: break;
        }
    }
};

// Random polylines of every shape the sweep meets and some it never does:
// straight, gently and sharply bent, doubling back, starting near vertical,
// with coincident points and zero radii, for every side count.
TEST_F(CactiExactness, TubeSweepMatchesThePlainSweep)
{
    for (int lanes : laneWidths()) {
        g_lanes = lanes;
        rng.seed(20240611u);
        for (int trial = 0; trial < sweepSize(4000); trial++) {
            int n = between(2, 64);
            int sides = between(1, 16);
            int shape = between(0, 5);
            std::vector<Vec3> pts(n);
            std::vector<float> radii(n);
            Vec3 p = {uniform(-5000.0f, 5000.0f), uniform(-50.0f, 50.0f), uniform(-5000.0f, 5000.0f)};
            Vec3 dir = {uniform(-1, 1), uniform(-1, 1), uniform(-1, 1)};
            for (int i = 0; i < n; i++) {
                pts[i] = p;
                radii[i] = between(0, 9) == 0 ? 0.0f : uniform(0.0f, 3.0f);
                switch (shape) {
                case 0: p.y += uniform(0.0f, 2.0f); break;                         // vertical
                case 1: p = add3(p, scale3(dir, 0.5f)); break;                     // straight
                case 2: dir = add3(dir, Vec3{uniform(-0.3f, 0.3f), 0.1f, uniform(-0.3f, 0.3f)});
                        p = add3(p, dir); break;                                   // bending
                case 3: p = add3(p, Vec3{uniform(-1, 1), uniform(-1, 1), uniform(-1, 1)}); break;
                case 4: if (between(0, 3) != 0) p = add3(p, scale3(dir, (i & 1) ? 1.0f : -1.0f));
                        break;                                                     // back and forth
                default: p = add3(p, Vec3{0.0f, 1.0f, 0.0f});
                         if (i == 0) p = add3(p, Vec3{0.1425f, 0.0f, 0.0f});       // |T0.y| near 0.99
                         break;
                }
            }
            Rgb colour = {uniform(0, 1), uniform(0, 1), uniform(0, 1)};
            fast.count = plain.count = 0;
            bool okFast = appendTube(fast, pts.data(), radii.data(), n, sides, colour);
            bool okPlain = appendTubePlain(plain, pts.data(), radii.data(), n, sides, colour);
            ASSERT_EQ(okFast, okPlain);
            ASSERT_TRUE(sameBatch(fast, plain)) << "trial " << trial << ", shape " << shape
                                                << ", " << n << " points, " << sides << " sides"
                                                << ", " << lanes << " lanes";
        }
    }
    // What the sweep refuses, both refuse alike.
    Vec3 two[2] = {{0, 0, 0}, {0, 1, 0}};
    float r[2] = {1, 1};
    const int refused[][2] = {{1, 5}, {0, 5}, {2, 0}, {2, 17}, {2, -3}};
    for (const auto& c : refused) {
        fast.count = plain.count = 0;
        EXPECT_EQ(appendTube(fast, two, r, c[0], c[1], {1, 1, 1}),
                  appendTubePlain(plain, two, r, c[0], c[1], {1, 1, 1}));
        EXPECT_EQ(fast.count, 0);
        EXPECT_EQ(plain.count, 0);
    }
}

// Cacti at random positions on both sides of zero, at every level of detail
// and right on its boundaries, under random settings and over craters.
TEST_F(CactiExactness, CactusMatchesThePlainCactus)
{
    const float boundaries[] = {0.0f, 89.99999f, 90.0f, 159.99998f, 160.0f, 1e6f};
    for (int lanes : laneWidths()) {
        g_lanes = lanes;
        rng.seed(20240611u);
        for (int trial = 0; trial < sweepSize(3000); trial++) {
            if (trial % 50 == 0) {
                S = kDefaultSettings;
                if (trial > 0) randomCactusSettings();
                scatterCraters(between(0, 3) == 0 ? 0 : between(1, 20), 0.0f, 0.0f, 300.0f);
            }
            float x = uniform(-300.0f, 300.0f);
            float z = uniform(-300.0f, 300.0f);
            if (trial % 7 == 0) { x = -x * 1000.0f; z = z * 1000.0f; }
            float dist = trial % 3 == 0 ? boundaries[between(0, 5)] : uniform(0.0f, 250.0f);
            fast.count = plain.count = 0;
            bool okFast = buildCactus(fast, x, z, dist);
            bool okPlain = buildCactusPlain(plain, x, z, dist);
            ASSERT_EQ(okFast, okPlain);
            ASSERT_TRUE(sameBatch(fast, plain)) << "trial " << trial << " at (" << x << ", " << z
                                                << "), dist " << dist << ", maxArms " << S.maxArms
                                                << ", sizes " << S.cactusMinSize << ".."
                                                << S.cactusMaxSize
                                                << ", " << lanes << " lanes";
        }
    }
}

// Whole rebuilds around random cameras (negative cells included) at several
// render distances, densities and crater sets: gCacti against the plain walk.
TEST_F(CactiExactness, FieldRebuildMatchesThePlainRebuild)
{
    const float radii[] = {16.0f, 40.0f, 128.0f, 300.0f};
    for (int lanes : laneWidths()) {
        g_lanes = lanes;
        rng.seed(20240611u);
        for (int trial = 0; trial < sweepSize(40); trial++) {
            S = kDefaultSettings;
            if (trial % 4 != 0) randomCactusSettings();
            S.cactusFreq = trial % 5 == 0 ? (trial % 10 == 0 ? 1.0f : 0.0f) : uniform(0.0f, 1.0f);
            g_viewRadius = radii[trial % 4];
            camPos = {uniform(-20000.0f, 20000.0f), 14.0f, uniform(-20000.0f, 20000.0f)};
            if (trial % 6 == 0) camPos.x = camPos.z = 0.0f;
            scatterCraters(between(0, 40), camPos.x, camPos.z, g_viewRadius + 20.0f);
            ck = {};
            updateCactusField();
            rebuildCactusFieldPlain(&plain);
            ASSERT_TRUE(sameBatch(gCacti, plain)) << "trial " << trial << " camera (" << camPos.x
                                                  << ", " << camPos.z << "), radius " << g_viewRadius
                                                  << ", " << lanes << " lanes";
        }
    }
}

// The field split over 1, 2, 3 and 8 threads: the same batch each time,
// also where there are more threads than cacti and over many craters.
TEST_F(CactiExactness, FieldIsTheSameOnAnyNumberOfThreads)
{
    struct Case { float radius, freq; int craters; float camX, camZ; };
    const Case cases[] = {
        {128.0f, 0.35f, 0, 0.0f, 0.0f},         // the default view
        {300.0f, 0.9f, 30, -4321.5f, 987.25f},  // dense, cratered, negative cells
        {16.0f, 0.02f, 0, 10.0f, -10.0f},       // a handful of cacti
        {40.0f, 0.0f, 0, 0.0f, 0.0f},           // none at all
    };
    for (const Case& c : cases) {
        S = kDefaultSettings;
        S.cactusFreq = c.freq;
        S.maxArms = 12;
        g_viewRadius = c.radius;
        camPos = {c.camX, 14.0f, c.camZ};
        scatterCraters(c.craters, c.camX, c.camZ, c.radius);
        for (int lanes : laneWidths())
            for (int workers : {1, 2, 3, 8}) {
                g_lanes = lanes;
                g_cactusWorkers = workers;
                ASSERT_TRUE(rebuildMatches()) << workers << " threads, radius " << c.radius
                                              << ", density " << c.freq
                                              << ", " << lanes << " lanes";
            }
    }
}

// Each drawing chunk of the field holds the box of its own vertices, the
// same as bounding them one by one gives, whatever ring writer wrote them
// and on however many threads: rings of every side count the cacti use,
// odd ones ending on half a pair, and cacti right at the batch's end.
TEST_F(CactiExactness, ChunkBoxesAreTheBoxesOfTheirVertices)
{
    S.maxArms = 12;
    camPos = {-301.7f, 14.0f, 45.2f};
    for (float radius : {40.0f, 300.0f}) {
        g_viewRadius = radius;
        for (int lanes : laneWidths())
            for (int workers : {1, 3}) {
                SCOPED_TRACE(testing::Message() << radius << ", " << lanes << " lanes, "
                                                << workers << " threads");
                LanesFor form(lanes);
                g_cactusWorkers = workers;
                ck = {};
                updateCactusField();
                ASSERT_GT(gCacti.chunkCount, 1);
                EXPECT_TRUE(chunkBoxesAreTheirVertices(gCacti));
            }
    }
}

// Every writer stores a ring's floats in place with wide stores that spill
// past it; at the end of a run none may land on what follows. A tube and a
// cactus appended right before floats the test put there, of every side
// count and detail, leave those floats as they were.
TEST_F(CactiExactness, NothingPastTheAppendedVerticesIsWritten)
{
    const float kMark = -12345.5f;
    Vec3 pts[5] = {{0, 0, 0}, {0.3f, 1, 0}, {1, 1.5f, 0.2f}, {1.5f, 2, 1}, {1.5f, 3, 1}};
    float radii[5] = {1, 1, 0.8f, 0.5f, 0.2f};
    for (int lanes : laneWidths()) {
        g_lanes = lanes;
        for (int sides = 1; sides <= 16; sides++)
            for (int what = 0; what < 2; what++) {
                fast.count = 0;
                int vertices = what == 0 ? tubeVertexCount(5, sides)
                                         : cactusVertexCount(40.0f, 7.0f, 10.0f * sides);
                ASSERT_TRUE(batchEnsure(&fast, vertices + 64));
                for (int v = 0; v < vertices + 64; v++)
                    for (int c = 0; c < 3; c++) fast.pos[3 * v + c] = kMark;
                if (what == 0) appendTube(fast, pts, radii, 5, sides, {1, 1, 1});
                else buildCactus(fast, 40.0f, 7.0f, 10.0f * sides);
                ASSERT_EQ(fast.count, vertices);
                for (int f = 3 * vertices; f < 3 * (vertices + 64); f++)
                    ASSERT_EQ(fast.pos[f], kMark) << "float " << f - 3 * vertices
                                                  << " past the run, " << sides << " sides"
                                                  << (what == 0 ? ", tube" : ", cactus")
                                                  << ", " << lanes << " lanes";
            }
    }
}

// Rebuilds leave the colours they know are in place alone; whatever else
// happened to the batch in between, the colours come out right: the same
// hue again, a new hue, a smaller and then a larger field, and a batch
// written meanwhile by someone else.
TEST_F(CactiExactness, ColoursStayRightFromRebuildToRebuild)
{
    camPos = {0.0f, 14.0f, 0.0f};
    struct Step { float radius, hue; bool foreignWrite; };
    const Step steps[] = {
        {128.0f, 0.33f, false}, {128.0f, 0.33f, false}, {128.0f, 0.8f, false},
        {40.0f, 0.8f, false},   {300.0f, 0.8f, false},  {128.0f, 0.8f, true},
        {128.0f, 0.8f, false},
    };
    for (int workers : {1, 3}) {
        g_cactusWorkers = workers;
        for (const Step& st : steps) {
            g_viewRadius = st.radius;
            S.cactusHue = st.hue;
            if (st.foreignWrite) {   // another writer paints the batch over
                gCacti.count = 0;
                while (gCacti.count < 100000)
                    batchSegment(&gCacti, {0, 0, 0}, {1, 0, 0}, {1, 1, 1}, {0, 0, 1});
            }
            ASSERT_TRUE(rebuildMatches()) << workers << " threads, radius " << st.radius
                                          << ", hue " << st.hue;
        }
    }
}

}  // namespace
