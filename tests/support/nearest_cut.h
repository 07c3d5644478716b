// tests/nearest_cut.h -- what a mesh cut short for lack of room must hold.
//
// A mesh that cannot be held whole keeps its nearest parts: every part of
// the full mesh within some distance of the camera, none beyond it, as many
// as fit, each exactly as in the full mesh and in the same order. Given the
// full mesh cut into its parts (a cactus, or one ground segment) with their
// squared distances, expectNearestCut checks a cut batch against that.
#pragma once
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>
#include "render/batch.h"

struct MeshPart {
    int first, end;   // its vertices in the full mesh
    float d2;         // its squared distance from the camera
};

inline ::testing::AssertionResult expectNearestCut(const LineBatch& full,
                                                   const std::vector<MeshPart>& parts,
                                                   const LineBatch& cut)
{
    // The largest squared distance whose parts all fit in the cut's room.
    std::vector<MeshPart> byDistance = parts;
    std::stable_sort(byDistance.begin(), byDistance.end(),
                     [](const MeshPart& a, const MeshPart& b) { return a.d2 < b.d2; });
    int64_t used = 0;
    float within = -1.0f;
    for (size_t i = 0; i < byDistance.size();) {
        size_t j = i;
        int64_t group = 0;
        while (j < byDistance.size() && byDistance[j].d2 == byDistance[i].d2)
            group += byDistance[j].end - byDistance[j].first, j++;
        if (used + group > cut.cap) break;
        used += group;
        within = byDistance[i].d2;
        i = j;
    }
    std::vector<float> pos, col;
    for (const MeshPart& p : parts) {
        if (p.d2 > within) continue;
        pos.insert(pos.end(), full.pos + 3 * p.first, full.pos + 3 * p.end);
        col.insert(col.end(), full.col + 3 * p.first, full.col + 3 * p.end);
    }
    if ((int64_t)pos.size() != 3 * (int64_t)cut.count)
        return ::testing::AssertionFailure() << "holds " << cut.count << " vertices, the nearest "
                                             << pos.size() / 3 << " that fit in " << cut.cap
                                             << " were wanted";
    if (cut.count > 0 && (memcmp(pos.data(), cut.pos, pos.size() * sizeof(float)) != 0 ||
                          memcmp(col.data(), cut.col, col.size() * sizeof(float)) != 0))
        return ::testing::AssertionFailure() << "the nearest parts differ from the full mesh's";
    return ::testing::AssertionSuccess() << used << " of the full mesh's vertices kept";
}
