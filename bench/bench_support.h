// bench/bench_support.h -- the one scene reset and the timing loops every
// benchmark file shares.
//
//   benchScene(view)        the world as the program starts it: default
//                           settings, render distance view, camera at
//                           (0, 14, 0), no craters, both caches stale, the
//                           batch budget the machine allows
//   secondsOf(fn)           wall-clock seconds of one call of fn
//   medianOf(times)         the median of a list of times
//   medianSeconds(fn, reps) the median of reps such calls: for the plain
//                           forms and rebuilds, timed beside the fast form
//                           in the same run so that both meet the same load
//   secondsPerCall(fn)      the mean over enough calls to last about 0.2 s,
//                           for calls far shorter than the clock's grain
#pragma once
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <vector>

#include "flight/flight.h"
#include "state/settings.h"
#include "cacti/field.h"
#include "render/batch.h"
#include "terrain/height.h"
#include "terrain/mesh.h"

inline void benchScene(float view)
{
    batchSetBudgetFromMachine();
    S = kDefaultSettings;
    g_viewRadius = view;
    camPos = {0.0f, 14.0f, 0.0f};
    free(g_craters);
    g_craters = nullptr;
    g_nCraters = 0;
    g_craterCap = 0;
    tk = {};
    ck = {};
}

inline double secondsOf(const std::function<void()>& fn)
{
    auto t0 = std::chrono::steady_clock::now();
    fn();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

inline double medianOf(std::vector<double> t)
{
    std::sort(t.begin(), t.end());
    return t[t.size() / 2];
}

inline double medianSeconds(const std::function<void()>& fn, int reps)
{
    std::vector<double> t;
    for (int i = 0; i < reps; i++) t.push_back(secondsOf(fn));
    return medianOf(t);
}

template <class F>
double secondsPerCall(F f)
{
    long calls = 1;
    for (;;) {
        double s = secondsOf([&] { for (long c = 0; c < calls; c++) f(); });
        if (s > 0.2) return s / (double)calls;
        calls *= 2;
    }
}
