// The ground: height queries and whole terrain rebuilds, each fast figure
// beside its plain form measured in the same run.
//
// Every benchmark times the fast form; the counter "x_plain" is how many
// times faster it is than the plain form (terrainHeightPlain,
// rebuildTerrainMeshPlain) timed just
// before it under the same conditions, so the figures compare across
// machines. BM_TerrainBatchWrite is the memory bound: only writing a batch
// of the same size as a rebuild.
#include <benchmark/benchmark.h>
#include <vector>

#include "flight/flight.h"
#include "state/settings.h"
#include "render/batch.h"
#include "terrain/height.h"
#include "terrain/mesh.h"
#include "terrain/noise.h"

#include "bench_support.h"
#include "rangepoint.h"

// Height queries at the points next() gives, one per call: fast, then
// against plain.
template <class Next>
static void heightQueries(benchmark::State& state, Next next)
{
    float x, z;
    for (auto _ : state) {
        next(&x, &z);
        benchmark::DoNotOptimize(terrainHeight(x, z));
    }
    double plain = secondsPerCall([&] {
        next(&x, &z);
        benchmark::DoNotOptimize(terrainHeightPlain(x, z));
    });
    double fast = secondsPerCall([&] {
        next(&x, &z);
        benchmark::DoNotOptimize(terrainHeight(x, z));
    });
    state.counters["x_plain"] = plain / fast;
    state.counters["plain_ns"] = plain * 1e9;
}

// Height queries along a short line from (x0, z0), 0.001 apart.
static void heightQueriesAlong(benchmark::State& state, float x0, float z0)
{
    float x = x0;
    heightQueries(state, [&](float* px, float* pz) {
        *px = x;
        *pz = z0;
        x += 0.001f;
        if (x > x0 + 1.0f) x = x0;
    });
}

// One height query on open ground: the base and the two mask tests only.
static void BM_TerrainHeightFlat(benchmark::State& state)
{
    benchScene(128.0f);
    heightQueriesAlong(state, 0.37f, 0.61f);
}
BENCHMARK(BM_TerrainHeightFlat);

// Height queries on open ground far apart from each other, every one in
// cells of its own: what a query costs when it cannot reuse the last one's
// lattice values (the walks above nearly always can).
static void BM_TerrainHeightFlatScattered(benchmark::State& state)
{
    benchScene(128.0f);
    HeightParams p = heightParams();
    std::vector<float> xs, zs;
    for (float z = 0.37f; xs.size() < 4096; z += 211.3f)
        for (float x = 0.61f; x < 40000.0f && xs.size() < 4096; x += 173.9f)
            if (valnoise(0.006f * x, 0.006f * z) <= p.lo &&
                valnoise(0.006f * x + 19.3f, 0.006f * z - 23.1f) <= p.lo) {
                xs.push_back(x);
                zs.push_back(z);
            }
    size_t k = 0;
    heightQueries(state, [&](float* px, float* pz) {
        *px = xs[k];
        *pz = zs[k];
        k = (k + 1) & 4095;
    });
}
BENCHMARK(BM_TerrainHeightFlatScattered);

// One height query under a range: the six-octave ridge as well.
static void BM_TerrainHeightRange(benchmark::State& state)
{
    benchScene(128.0f);
    float cx, cz;
    findRangePoint(&cx, &cz);
    heightQueriesAlong(state, cx, cz);
}
BENCHMARK(BM_TerrainHeightRange);

// Times rebuilds of gTerr, then the plain rebuild into a batch of its own.
static void timedRebuilds(benchmark::State& state)
{
    for (auto _ : state) {
        tk.valid = 0;
        updateTerrainMesh();
    }
    static LineBatch plainMesh = {nullptr, nullptr, 0, 0};
    double plain = secondsPerCall([] { rebuildTerrainMeshPlain(&plainMesh); });
    double fast = secondsPerCall([] { tk.valid = 0; updateTerrainMesh(); });
    state.counters["x_plain"] = plain / fast;
    state.counters["plain_ms"] = plain * 1e3;
    state.counters["vertices"] = gTerr.count;
}

// One full rebuild of the ground mesh at render distance range(0).
static void BM_TerrainRebuild(benchmark::State& state)
{
    benchScene((float)state.range(0));
    timedRebuilds(state);
}
BENCHMARK(BM_TerrainRebuild)->Arg(40)->Arg(128)->Arg(960)->Unit(benchmark::kMillisecond);

// A default rebuild with range(0) default-bomb craters far from the camera.
static void BM_TerrainRebuildFarCraters(benchmark::State& state)
{
    benchScene(128.0f);
    for (int k = 0; k < state.range(0); k++)
        addCrater({3000.0f + 7.0f * (float)k, -2000.0f + 3.0f * (float)k, 260.0f, 83.2f, 62.4f});
    timedRebuilds(state);
    benchScene(128.0f);
}
BENCHMARK(BM_TerrainRebuildFarCraters)->Arg(0)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

// A default rebuild with ten default-bomb craters reaching the mesh.
static void BM_TerrainRebuildNearCraters(benchmark::State& state)
{
    benchScene(128.0f);
    for (int k = 0; k < 10; k++)
        addCrater({-130.0f + 29.0f * (float)k, 100.0f - 23.0f * (float)k, 260.0f, 83.2f, 62.4f});
    timedRebuilds(state);
    benchScene(128.0f);
}
BENCHMARK(BM_TerrainRebuildNearCraters)->Unit(benchmark::kMillisecond);

// Only writing a batch as large as the rebuild at range(0): the memory bound.
static void BM_TerrainBatchWrite(benchmark::State& state)
{
    benchScene((float)state.range(0));
    tk.valid = 0;
    updateTerrainMesh();
    int vertices = gTerr.count;
    static LineBatch b = {nullptr, nullptr, 0, 0};
    b.count = 0;
    batchEnsure(&b, vertices);
    for (auto _ : state) {
        float* p = b.pos;
        float* c = b.col;
        for (int v = 0; v < 3 * vertices; v++) { p[v] = (float)v; c[v] = 0.5f; }
        benchmark::ClobberMemory();
    }
    state.counters["vertices"] = vertices;
}
BENCHMARK(BM_TerrainBatchWrite)->Arg(40)->Arg(128)->Arg(960)->Unit(benchmark::kMillisecond);
