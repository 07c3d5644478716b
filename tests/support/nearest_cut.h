// tests/nearest_cut.h -- what a mesh cut short for lack of room must hold.
//
// A mesh that cannot be held whole keeps its nearest parts: every part of
// the full mesh within some distance of the camera, none beyond it, as many
// as fit, each exactly as in the full mesh and in the same order. Given the
// full mesh cut into its parts (a cactus, or one ground segment) with their
// squared distances, expectNearestCut checks a cut batch against that: the
// segments spelt out through their indices, endpoint by endpoint.
#pragma once
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>
#include "render/batch.h"

struct MeshPart {
    int first, end;   // its segments' endpoints in the full mesh
    int vertices;     // the vertices it stores
    float d2;         // its squared distance from the camera
};

// The endpoints first .. end of b spelt out, positions then colours, onto pos and col.
inline void spellOut(const LineBatch& b, int first, int end, std::vector<float>& pos,
                     std::vector<float>& col)
{
    for (int e = first; e < end; e++) {
        pos.insert(pos.end(), b.pos + 3 * (size_t)b.idx[e], b.pos + 3 * (size_t)b.idx[e] + 3);
        col.insert(col.end(), b.col + 3 * (size_t)b.idx[e], b.col + 3 * (size_t)b.idx[e] + 3);
    }
}

inline ::testing::AssertionResult expectNearestCut(const LineBatch& full,
                                                   const std::vector<MeshPart>& parts,
                                                   const LineBatch& cut)
{
    // The largest squared distance whose parts all fit in the cut's room,
    // its vertices and its indices.
    std::vector<MeshPart> byDistance = parts;
    std::stable_sort(byDistance.begin(), byDistance.end(),
                     [](const MeshPart& a, const MeshPart& b) { return a.d2 < b.d2; });
    int64_t used = 0, usedEnds = 0;
    float within = -1.0f;
    for (size_t i = 0; i < byDistance.size();) {
        size_t j = i;
        int64_t group = 0, groupEnds = 0;
        while (j < byDistance.size() && byDistance[j].d2 == byDistance[i].d2) {
            group += byDistance[j].vertices;
            groupEnds += byDistance[j].end - byDistance[j].first;
            j++;
        }
        if (used + group > cut.cap || usedEnds + groupEnds > cut.idxCap) break;
        used += group;
        usedEnds += groupEnds;
        within = byDistance[i].d2;
        i = j;
    }
    std::vector<float> pos, col;
    for (const MeshPart& p : parts)
        if (p.d2 <= within) spellOut(full, p.first, p.end, pos, col);
    std::vector<float> cutPos, cutCol;
    spellOut(cut, 0, cut.indices, cutPos, cutCol);
    if (pos.size() != cutPos.size() || used != cut.count)
        return ::testing::AssertionFailure()
               << "holds " << cut.count << " vertices and " << cut.indices
               << " endpoints, the nearest " << used << " and " << pos.size() / 3
               << " that fit in " << cut.cap << " and " << cut.idxCap << " were wanted";
    if (pos != cutPos || col != cutCol)
        return ::testing::AssertionFailure() << "the nearest parts differ from the full mesh's";
    return ::testing::AssertionSuccess() << used << " of the full mesh's vertices kept";
}
