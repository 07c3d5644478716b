// The fast ground against its plain form: the same bits everywhere, under
// every lane width this processor runs (the portable forms included).
//
// Heights, ridges and noise are compared as bit patterns (so a NaN or a -0
// counts too) over random and awkward positions and settings, craters
// included; whole rebuilds are compared vertex for vertex, positions and
// colours, across camera positions, render distances and crater sets.
#include <gtest/gtest.h>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "flight/flight.h"
#include "state/settings.h"
#include "render/batch.h"
#include "terrain/height.h"
#include "terrain/mesh.h"
#include "terrain/lattice.h"
#include "terrain/noise.h"

#include "bits.h"
#include "world.h"
#include "lanes.h"

static uint32_t bits(float f) { return floatBits(f); }

// A small fixed-seed generator, so a failure reproduces.
struct Rng { uint64_t s; };
static uint32_t next(Rng& r)
{
    r.s = r.s * 6364136223846793005ull + 1442695040888963407ull;
    return (uint32_t)(r.s >> 33);
}
static float uniform(Rng& r, float lo, float hi)
{
    return lo + (hi - lo) * ((float)next(r) / 2147483648.0f);
}

// A test position of one of the awkward kinds: near or far, negative,
// exactly on a lattice line of some octave, a hair either side of one.
static float position(Rng& r)
{
    switch (next(r) % 8) {
    case 0:  return uniform(r, -50.0f, 50.0f);
    case 1:  return uniform(r, -5000.0f, 5000.0f);
    case 2:  return uniform(r, -3e6f, 3e6f);
    case 3:  return (float)((int)(next(r) % 20001) - 10000) * 50.0f;      // lattice of 0.02
    case 4:  return nextafterf((float)((int)(next(r) % 2001) - 1000) * 12.5f,
                               (next(r) & 1) ? INFINITY : -INFINITY);      // cell edges
    case 5:  return (float)((int)(next(r) % 4001) - 2000) * 2.5f;         // mesh grid points
    case 6:  return uniform(r, -4e7f, 4e7f);
    default: return -uniform(r, 0.0f, 1.0f);                               // just below zero
    }
}

// Settings shaping the ground: within the keys' ranges, or a value a
// configuration file could hold.
static void randomSettings(Rng& r)
{
    S = kDefaultSettings;
    S.mountainFreq = uniform(r, 0.2f, 4.0f);
    S.mountainRough = uniform(r, 0.0f, 1.0f);
    S.mountainMinH = uniform(r, 0.0f, 80.0f);
    S.mountainMaxH = uniform(r, S.mountainMinH, 80.0f);
    switch (next(r) % 6) {
    case 0: S.mountainFreq = 9.0f; break;                       // threshold floor
    case 1: S.mountainMaxH = 0.5f; S.mountainMinH = 0.0f; break; // ridge frequency cap
    case 2: S.mountainMinH = 60.0f; S.mountainMaxH = 10.0f; break; // out of order
    case 3: S.mountainFreq = 0.0f; S.mountainRough = 1.5f; break;
    default: break;
    }
}

// Each test starts and ends with the world as a run starts it.
class TerrainExactnessTest : public WorldTest {
protected:
    void clearCraters() { free(g_craters); g_craters = nullptr; g_nCraters = 0; g_craterCap = 0; }
};

TEST(LatticeUnit, EqualsTheDivisionForEvery24BitValue)
{
    volatile float scale = 16777215.0f;   // keeps the division a division
    for (uint32_t q = 0; q < (1u << 24); q++)
        ASSERT_EQ(bits(latticeUnit(q | 0xAB000000u)), bits(q / scale)) << q;
}

TEST(ValnoiseExact, PointAndRowFormsMatchThePlainForm)
{
    Rng r = {1};
    std::vector<float> xs, zs;
    for (int k = 0; k < sweepSize(200000); k++) { xs.push_back(position(r)); zs.push_back(position(r)); }
    const float odd[] = {0.0f, -0.0f, 1e10f, -1e10f, 2147483648.0f, -2147483648.0f,
                         -2147483904.0f, 2147483520.0f, INFINITY, -INFINITY, NAN};
    for (float a : odd) for (float b : odd) { xs.push_back(a); zs.push_back(b); }
    // Every lattice point of a small square: each one's value is its corner's.
    for (int i = -40; i < 40; i++)
        for (int j = -40; j < 40; j++) { xs.push_back((float)i); zs.push_back((float)j); }
    std::vector<float> out(xs.size());
    for (size_t k = 0; k < xs.size(); k++)
        ASSERT_EQ(bits(valnoise(xs[k], zs[k])), bits(valnoisePlain(xs[k], zs[k])))
            << xs[k] << "," << zs[k];
    for (int lanes : laneWidths()) {
        LanesFor form(lanes);
        valnoisePoints(xs.data(), zs.data(), (int)xs.size(), out.data());
        for (size_t k = 0; k < xs.size(); k++)
            ASSERT_EQ(bits(out[k]), bits(valnoisePlain(xs[k], zs[k])))
                << xs[k] << "," << zs[k] << ", " << lanes << " lanes";
        // Rows of increasing u at steps from many points per cell to many
        // cells per point, long enough to be taken in parts.
        for (float step : {0.01f, 0.05f, 0.43f, 1.0f, 8.5f, 40.0f}) {
            for (float u0 : {-300.7f, -0.2f, 0.0f, 12345.6f, -2.5e6f}) {
                std::vector<float> u(700), row(700);
                for (int k = 0; k < 700; k++) u[k] = u0 + (float)k * step;
                float v = u0 * 0.37f - 1.5f;
                valnoiseRow(u.data(), 700, v, row.data());
                for (int k = 0; k < 700; k++)
                    ASSERT_EQ(bits(row[k]), bits(valnoisePlain(u[k], v)))
                        << "step " << step << " u " << u[k] << " v " << v << ", " << lanes
                        << " lanes";
            }
        }
    }
}

// Craters of one kind for height comparisons around (x, z).
static void addCratersAround(Rng& r, float x, float z, int count)
{
    for (int k = 0; k < count; k++) {
        float size = uniform(r, 20.0f, 1200.0f);
        float depth = fminf(fmaxf(0.12f * size, 20.0f), 130.0f);
        addCrater({x + uniform(r, -300.0f, 300.0f), z + uniform(r, -300.0f, 300.0f),
                   0.5f * size, 0.16f * size, depth});
    }
}

TEST_F(TerrainExactnessTest, HeightAndRidgeMatchThePlainFormUnderRandomSettingsAndCraters)
{
    for (int lanes : laneWidths()) {
        LanesFor form(lanes);
        Rng r = {7};
        for (int trial = 0; trial < sweepSize(300); trial++) {
            randomSettings(r);
            clearCraters();
            float cx = position(r), cz = position(r);
            if (trial % 3 == 1) addCratersAround(r, cx, cz, 1 + trial % 5);
            if (trial % 3 == 2) addCratersAround(r, cx, cz, 40);
            for (int k = 0; k < 400; k++) {
                // Half the points near the craters, half anywhere.
                float x = k % 2 ? cx + uniform(r, -400.0f, 400.0f) : position(r);
                float z = k % 2 ? cz + uniform(r, -400.0f, 400.0f) : position(r);
                ASSERT_EQ(bits(terrainHeight(x, z)), bits(terrainHeightPlain(x, z)))
                    << "trial " << trial << " at " << x << "," << z;
                ASSERT_EQ(bits(rangeRidge(x, z)), bits(rangeRidgePlain(x, z)))
                    << "trial " << trial << " at " << x << "," << z;
            }
        }
    }
}

TEST_F(TerrainExactnessTest, HeightMatchesAlongWalksOfNearbyQueries)
{
    // Queries close together reuse the last query's cells: walks in small
    // and large steps across cell edges, on both sides of zero, under
    // ranges and craters, with the settings changing between walks.
    for (int lanes : laneWidths()) {
        LanesFor form(lanes);
        Rng r = {11};
        for (int walk = 0; walk < sweepSize(120); walk++) {
            randomSettings(r);
            clearCraters();
            float x = position(r), z = position(r);
            if (walk % 4 == 3) addCratersAround(r, x, z, 3);
            const float steps[] = {0.0f, 0.01f, 0.7f, 6.0f, 30.0f};
            float step = steps[walk % 5];
            for (int k = 0; k < 300; k++) {
                float qx = x + step * (float)k, qz = z - 0.5f * step * (float)k;
                ASSERT_EQ(bits(terrainHeight(qx, qz)), bits(terrainHeightPlain(qx, qz)))
                    << "walk " << walk << " at " << qx << "," << qz;
            }
        }
    }
}

// Builds the plain mesh into a batch of its own and the fast one into gTerr
// under every lane width, and demands the same vertices each time.
static void expectSameMesh(const char* what)
{
    SCOPED_TRACE(what);
    static LineBatch plain = {nullptr, nullptr, 0, 0};
    rebuildTerrainMeshPlain(&plain);
    ASSERT_GT(plain.count, 0);
    for (int lanes : laneWidths()) {
        LanesFor form(lanes);
        tk.valid = 0;
        updateTerrainMesh();
        ASSERT_TRUE(sameBatch(gTerr, plain)) << lanes << " lanes";
    }
}

// Sets the crater list to one of the sets the mesh is compared under.
enum CraterSet { kNone, kFar, kOverlapping, kMany };
static void makeCraters(CraterSet set, float camX, float camZ, float view)
{
    Rng r = {(uint64_t)set + 99};
    switch (set) {
    case kNone: break;
    case kFar:         // a thousand craters well outside every grid
        for (int k = 0; k < 1000; k++)
            addCrater({camX + 5000.0f + uniform(r, 0.0f, 9000.0f), camZ + uniform(r, -9000.0f, 9000.0f),
                       260.0f, 83.2f, 62.4f});
        break;
    case kOverlapping: // a few reaching the mesh, two overlapping, one at its edge
        addCrater({camX + 10.0f, camZ - 20.0f, 260.0f, 83.2f, 62.4f});
        addCrater({camX + 60.0f, camZ + 5.0f, 120.0f, 38.4f, 28.8f});
        addCrater({camX - view - 100.0f, camZ, 130.0f, 41.6f, 31.2f});
        break;
    case kMany:        // a hundred all over and around the mesh
        for (int k = 0; k < 100; k++) {
            float size = uniform(r, 20.0f, 1000.0f);
            addCrater({camX + uniform(r, -1.5f * view, 1.5f * view), camZ + uniform(r, -1.5f * view, 1.5f * view),
                       0.5f * size, 0.16f * size, fminf(fmaxf(0.12f * size, 20.0f), 130.0f)});
        }
        break;
    }
}

TEST_F(TerrainExactnessTest, RebuildMatchesThePlainFormVertexForVertex)
{
    struct Cam { float x, z; };
    const Cam cams[] = {{0.0f, 0.0f}, {-3.7f, 12.1f}, {1234.56f, -987.25f}, {-52000.3f, 77777.7f}};
    const float views[] = {40.0f, 128.0f, 450.0f, 960.0f, 33.0f};
    const CraterSet sets[] = {kNone, kFar, kOverlapping, kMany};
    for (float view : views) {
        for (const Cam& c : cams) {
            for (CraterSet set : sets) {
                // The long render distance only at two cameras: its plain form is slow.
                if (view == 960.0f && (c.x == -3.7f || c.x == 1234.56f) && set != kNone) continue;
                clearCraters();
                S = kDefaultSettings;
                g_viewRadius = view;
                camPos = {c.x, 14.0f, c.z};
                makeCraters(set, c.x, c.z, view);
                char what[96];
                snprintf(what, sizeof what, "view %g camera %g,%g craters %d", view, c.x, c.z, (int)set);
                expectSameMesh(what);
                if (HasFatalFailure()) return;
            }
        }
    }
}

TEST_F(TerrainExactnessTest, RebuildMatchesUnderEveryHueSectorAndOtherSettings)
{
    // Hues in each sixth of the wheel, a whole turn, a hair below it and
    // negative; random ground settings with each.
    const float hues[] = {0.075f, 0.2f, 0.4f, 0.55f, 0.7f, 0.9f, 1.0f, 0.99999994f, -0.25f, 3.3f};
    Rng r = {3};
    for (float hue : hues) {
        randomSettings(r);
        S.terrainHue = hue;
        g_viewRadius = 40.0f + 20.0f * (float)(next(r) % 10);
        camPos = {position(r) * 0.01f, 14.0f, position(r) * 0.01f};
        char what[64];
        snprintf(what, sizeof what, "hue %g view %g", hue, g_viewRadius);
        expectSameMesh(what);
        if (HasFatalFailure()) return;
    }
}

