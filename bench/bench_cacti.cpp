// Cactus benchmarks: one tube, one cactus, and a whole field rebuild at 40,
// 128 and 960 (on the threads the rebuild picks, and on one), each beside
// its plain form and, for the field, beside the time
// merely to write as many vertices into the batch (the memory bound); plus
// once at the densest, largest, most-armed settings the keys allow.
//
// Counters: plain_ms is the plain form's median in the same run and
// x_plain how many times faster the fast form is; write_ms the memory bound
// and x_write the fast form's time over it; the _cold forms for a rebuild
// that must write its colours too (see BM_CactusFieldRebuild). Also cacti and vertices in the
// batch, the batch's allocated bytes and the process's peak memory.
#include <benchmark/benchmark.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

#include "flight/flight.h"
#include "state/settings.h"
#include "cacti/cactus.h"
#include "cacti/field.h"
#include "cacti/tube.h"
#include "render/batch.h"
#include "tubereader.h"

#include "bench_support.h"

namespace {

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

// Repetitions of a plain or bound measurement: fewer where one takes a second.
int repsFor(int viewRadius) { return viewRadius >= 500 ? 3 : 15; }

// Writes `vertices` distinct positions and one colour into b from the
// start, with nothing else to compute: the memory bound of a rebuild.
void writeVertices(LineBatch* b, int vertices)
{
    b->count = 0;
    if (!batchEnsure(b, vertices)) return;
    float* p = b->pos;
    float* c = b->col;
    for (int v = 0; v < vertices; v++) {
        p[0] = (float)v; p[1] = 1.0f; p[2] = 2.0f;
        c[0] = 0.3f; c[1] = 0.9f; c[2] = 0.3f;
        p += 3;
        c += 3;
    }
    b->count = vertices;
    benchmark::ClobberMemory();
}

void reportField(benchmark::State& state)
{
    state.counters["cacti"] = (double)readCacti(gCacti).size();
    state.counters["vertices"] = gCacti.count;
    state.counters["batch_bytes"] = (double)batchBytes(&gCacti);
    state.counters["segments"] = gCacti.indices / 2;
    state.counters["peak_rss"] = peakMemoryBytes();
}

// One full rebuild of the field at the default settings on `workers`
// threads (0: as many as the rebuild itself picks), into a batch
// already grown to size as in a running program; the plain rebuild and the
// bare vertex writes measured into the same batch in the same run.
//
// The time reported is a rebuild after a rebuild, as in flight: the colours
// are in place from the last one and only the positions are written.
// cold_ms is a rebuild after something else wrote the batch (here the plain
// form or the bound), which writes every colour too, as after a hue change.
void fieldRebuild(benchmark::State& state, int workers)
{
    int radius = (int)state.range(0);
    benchScene((float)radius);
    int savedWorkers = g_cactusWorkers;
    g_cactusWorkers = workers;
    updateCactusField();  // grow the batch first: rebuilds reuse its memory
    int vertices = gCacti.count;
    // The kinds take turns, so that a machine whose load drifts during the
    // run weighs on all of them alike; the medians are compared.
    std::vector<double> fastTimes, coldTimes, plainTimes, boundTimes;
    for (auto _ : state) {
        if ((int)plainTimes.size() < repsFor(radius)) {
            plainTimes.push_back(secondsOf([] { rebuildCactusFieldPlain(&gCacti); }));
            boundTimes.push_back(secondsOf([&] { writeVertices(&gCacti, vertices); }));
            ck.valid = 0;
            coldTimes.push_back(secondsOf(updateCactusField));
        }
        ck.valid = 0;
        double t = secondsOf(updateCactusField);
        state.SetIterationTime(t);
        fastTimes.push_back(t);
        benchmark::DoNotOptimize(gCacti.count);
    }
    double fast = medianOf(fastTimes), cold = medianOf(coldTimes);
    double plain = medianOf(plainTimes), bound = medianOf(boundTimes);
    reportField(state);
    state.counters["cold_ms"] = cold * 1e3;
    state.counters["plain_ms"] = plain * 1e3;
    state.counters["x_plain"] = plain / fast;
    state.counters["x_plain_cold"] = plain / cold;
    state.counters["write_ms"] = bound * 1e3;
    state.counters["x_write"] = fast / bound;
    state.counters["x_write_cold"] = cold / bound;
    S = kDefaultSettings;
    g_cactusWorkers = savedWorkers;
}

// The rebuild with as many threads as the machine and the field's size call for.
void BM_CactusFieldRebuild(benchmark::State& state)
{
    fieldRebuild(state, 0);
}
BENCHMARK(BM_CactusFieldRebuild)->Arg(40)->Arg(128)->Arg(960)->Unit(benchmark::kMillisecond)
    ->UseManualTime();

// The rebuild on the calling thread alone, as on a one-core machine.
void BM_CactusFieldRebuildOneThread(benchmark::State& state)
{
    fieldRebuild(state, 1);
}
BENCHMARK(BM_CactusFieldRebuildOneThread)->Arg(40)->Arg(128)->Arg(960)
    ->Unit(benchmark::kMillisecond)->UseManualTime();

// One rebuild with every cactus key at its heaviest end, at render distance
// 960: far more geometry than the batch budget allows, so the rebuild ends
// where the budget does. Once, since it takes seconds.
void BM_CactusFieldRebuildHeaviest(benchmark::State& state)
{
    benchScene(960.0f);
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
BENCHMARK(BM_CactusFieldRebuildHeaviest)->Iterations(1)->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Times fast in the benchmark's loop beside the median of 51 runs of plain,
// both writing into b from its start, and reports plain_us and x_plain.
void againstPlain(benchmark::State& state, LineBatch& b, const std::function<void()>& plain,
                  const std::function<void()>& fast)
{
    double plainTime = medianSeconds(plain, 51);
    double total = 0;
    for (auto _ : state) {
        total += secondsOf(fast);
        benchmark::DoNotOptimize(b.pos);
    }
    state.counters["plain_us"] = plainTime * 1e6;
    state.counters["x_plain"] = plainTime / (total / (double)state.iterations());
    free(b.pos);
    free(b.col);
    free(b.idx);
    free(b.chunks);
}

// Builds cacti of the default height band near the camera, a row of 64 along
// x, with the plain form measured alike.
void BM_BuildCactusNear(benchmark::State& state)
{
    benchScene(128.0f);
    LineBatch b = {nullptr, nullptr, 0, 0};
    auto row = [&](bool (*build)(LineBatch&, float, float, float)) {
        b.count = 0;
        for (int i = 0; i < 64; i++) build(b, 3.0f * (float)i, 12.5f, 50.0f);
    };
    againstPlain(state, b, [&] { row(buildCactusPlain); }, [&] { row(buildCactus); });
}
BENCHMARK(BM_BuildCactusNear)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Sweeps near trunks (14 rings of 10 sides), 64 of them, beside the plain sweep.
void BM_AppendTubeTrunk(benchmark::State& state)
{
    benchScene(128.0f);
    Vec3 pts[14];
    float radii[14];
    for (int i = 0; i < 14; i++) {
        pts[i] = {1.0f, 2.0f + 8.0f * (float)i / 13.0f, 3.0f};
        radii[i] = 0.59f;
    }
    LineBatch b = {nullptr, nullptr, 0, 0};
    Rgb colour = {0.3f, 0.9f, 0.3f};
    auto sweep = [&](bool (*tube)(LineBatch&, const Vec3*, const float*, int, int, const Rgb&)) {
        b.count = 0;
        for (int i = 0; i < 64; i++) tube(b, pts, radii, 14, 10, colour);
    };
    againstPlain(state, b, [&] { sweep(appendTubePlain); }, [&] { sweep(appendTube); });
}
BENCHMARK(BM_AppendTubeTrunk)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
