// Cactus benchmarks: one tube, one cactus, and a whole field rebuild at the
// default and the largest render distance, plus once at the densest, largest,
// most-armed settings the keys allow. Counters: cacti and vertices in the
// batch, the batch's allocated bytes, and the process's peak memory.
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <vector>

#include "app/camera.h"
#include "app/settings.h"
#include "cacti/cactus.h"
#include "cacti/field.h"
#include "cacti/tube.h"
#include "render/batch.h"
#include "../tests/tube_reader.h"

namespace {

const float kBenchCamX = 0.0f, kBenchCamZ = 0.0f;  // where the program starts

// Peak resident memory of the process in bytes (VmHWM), 0 if unknown.
double peakMemoryBytes()
{
    FILE* f = fopen("/proc/self/status", "r");
    if (!f) return 0;
    char line[256];
    double kb = 0;
    while (fgets(line, sizeof line, f))
        if (strncmp(line, "VmHWM:", 6) == 0) kb = atof(line + 6);
    fclose(f);
    return kb * 1024.0;
}

// Puts the world in a known state for one benchmark.
void resetWorld(float viewRadius)
{
    batchSetBudgetFromMachine();
    S = kDefaultSettings;
    g_viewRadius = viewRadius;
    camPos = {kBenchCamX, 14.0f, kBenchCamZ};
    ck = {};
}

void reportField(benchmark::State& state)
{
    state.counters["cacti"] = (double)readCacti(gCacti).size();
    state.counters["vertices"] = gCacti.count;
    state.counters["batch_bytes"] = (double)gCacti.cap * 24.0;
    state.counters["peak_rss"] = peakMemoryBytes();
}

// One full rebuild of the field at the default settings, into a batch
// already grown to size as in a running program.
void BM_CactusFieldRebuild(benchmark::State& state)
{
    resetWorld((float)state.range(0));
    updateCactusField();  // grow the batch first: rebuilds reuse its memory
    for (auto _ : state) {
        ck.valid = 0;
        updateCactusField();
        benchmark::DoNotOptimize(gCacti.count);
    }
    reportField(state);
    S = kDefaultSettings;
}
BENCHMARK(BM_CactusFieldRebuild)->Arg(40)->Arg(128)->Arg(960)->Unit(benchmark::kMillisecond);

// One rebuild with every cactus key at its heaviest end, at render distance
// 960: far more geometry than the batch budget allows, so the rebuild ends
// where the budget does. Once, since it takes seconds.
void BM_CactusFieldRebuildHeaviest(benchmark::State& state)
{
    resetWorld(960.0f);
    S.cactusFreq = 1.0f;
    S.cactusSizeVar = 0.95f;
    S.cactusMinSize = 30.0f;
    S.cactusMaxSize = 30.0f;
    S.maxArms = 12;
    for (auto _ : state) {
        ck.valid = 0;
        updateCactusField();
        benchmark::DoNotOptimize(gCacti.count);
    }
    reportField(state);
    state.counters["budget_bytes"] = (double)g_batchBudget;
    S = kDefaultSettings;
}
BENCHMARK(BM_CactusFieldRebuildHeaviest)->Iterations(1)->Unit(benchmark::kMillisecond);

// One cactus of the default height band near the camera.
void BM_BuildCactusNear(benchmark::State& state)
{
    resetWorld(128.0f);
    LineBatch b = {nullptr, nullptr, 0, 0};
    float x = 0.0f;
    for (auto _ : state) {
        b.count = 0;
        buildCactus(b, x, 12.5f, 50.0f);
        x += 3.0f;
        benchmark::DoNotOptimize(b.count);
    }
    free(b.pos);
    free(b.col);
}
BENCHMARK(BM_BuildCactusNear);

// One near trunk: 14 rings of 10 sides.
void BM_AppendTubeTrunk(benchmark::State& state)
{
    resetWorld(128.0f);
    Vec3 pts[14];
    float radii[14];
    for (int i = 0; i < 14; i++) {
        pts[i] = {1.0f, 2.0f + 8.0f * (float)i / 13.0f, 3.0f};
        radii[i] = 0.59f;
    }
    LineBatch b = {nullptr, nullptr, 0, 0};
    Rgb colour = {0.3f, 0.9f, 0.3f};
    for (auto _ : state) {
        b.count = 0;
        appendTube(b, pts, radii, 14, 10, colour);
        benchmark::DoNotOptimize(b.pos);
    }
    free(b.pos);
    free(b.col);
}
BENCHMARK(BM_AppendTubeTrunk);

}  // namespace
