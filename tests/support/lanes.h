// tests/support/lanes.h -- running a test under every form of the fast code.
//
//   laneWidths()      the lane widths this build and processor can run,
//                     widest first: 8 and 4 on an x86-64 with AVX2, 1 (the
//                     portable forms) always
//   LanesFor scope(w) sets g_lanes to w for the scope, then restores it
//   sweepSize(n)      n scaled by MIRAZHUL_SWEEP (a positive number, 1 when
//                     unset), at least 1: the exactness sweeps' size knob,
//                     which the emulated cross-test turns down; every row of
//                     cases still runs, only fewer random trials per row
#pragma once
#include <cstdlib>
#include <vector>

#include "render/processor.h"

inline std::vector<int> laneWidths()
{
    std::vector<int> widths;
    for (int w : {8, 4, 1})
        if (w <= processorLanes()) widths.push_back(w);
    return widths;
}

struct LanesFor {
    int saved;
    explicit LanesFor(int lanes) : saved(g_lanes) { g_lanes = lanes; }
    ~LanesFor() { g_lanes = saved; }
};

inline int sweepSize(int n)
{
    const char* knob = getenv("MIRAZHUL_SWEEP");
    double share = knob && *knob ? atof(knob) : 1.0;
    if (!(share > 0.0)) share = 1.0;
    int scaled = (int)(n * share);
    return scaled < 1 ? 1 : scaled;
}
