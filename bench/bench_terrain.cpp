// Height queries and whole terrain rebuilds.
#include <benchmark/benchmark.h>

#include "app/camera.h"
#include "app/settings.h"
#include "terrain/height.h"
#include "terrain/mesh.h"
#include "terrain/noise.h"

// First point of a 25-unit scan whose raised-range mask is full.
static void findRangePoint(float* px, float* pz)
{
    for (float z = 0; z < 4000; z += 25)
        for (float x = 0; x < 4000; x += 25)
            if (valnoise(0.006f * x, 0.006f * z) > 0.8f) { *px = x; *pz = z; return; }
    *px = *pz = 0;
}

// One height query on open ground: the base and the two mask tests only.
static void BM_TerrainHeightFlat(benchmark::State& state)
{
    S = kDefaultSettings;
    float x = 0.37f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(terrainHeight(x, 0.61f));
        x += 0.001f;
        if (x > 1.0f) x = 0.37f;
    }
}
BENCHMARK(BM_TerrainHeightFlat);

// One height query under a range: the six-octave ridge as well.
static void BM_TerrainHeightRange(benchmark::State& state)
{
    S = kDefaultSettings;
    float cx, cz;
    findRangePoint(&cx, &cz);
    float x = cx;
    for (auto _ : state) {
        benchmark::DoNotOptimize(terrainHeight(x, cz));
        x += 0.001f;
        if (x > cx + 1.0f) x = cx;
    }
}
BENCHMARK(BM_TerrainHeightRange);

// One full rebuild of the ground mesh at render distance range(0).
static void BM_TerrainRebuild(benchmark::State& state)
{
    S = kDefaultSettings;
    g_viewRadius = (float)state.range(0);
    camPos = {0.0f, 14.0f, 0.0f};
    for (auto _ : state) {
        tk.valid = 0;
        updateTerrainMesh();
    }
    g_viewRadius = kDefaultViewRadius;
}
BENCHMARK(BM_TerrainRebuild)->Arg(40)->Arg(128)->Arg(960)->Unit(benchmark::kMillisecond);
