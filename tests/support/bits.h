// tests/support/bits.h -- comparing floats and batches bit for bit.
//
// The fast forms of the world must give their plain forms' very bits, so
// a -0 and the last bit of every float count, and a NaN must stay a NaN.
// Which NaN an operation on NaNs gives back depends on the order of its
// operands, which neither the language nor the processors fix, so every NaN
// compares as the one quiet NaN:
//
//   floatBits(f)          the bit pattern of f (0x7FC00000 for any NaN)
//   sameBatch(fast, plain)
//                         the two batches hold the same segments: spelt out
//                         through their indices, the same endpoints, count,
//                         positions and colours; the failure names the first
//                         endpoint that differs
//   chunkBoxesAreTheirVertices(b)
//                         every drawing chunk of b holds the box its own
//                         vertices give (chunkBounds), its bounds equal, and
//                         the chunks cover all of b's vertices
#pragma once
#include <gtest/gtest.h>
#include <cstdint>
#include <cstring>

#include "render/batch.h"

inline uint32_t floatBits(float f)
{
    if (f != f) return 0x7FC00000u;
    uint32_t u;
    memcpy(&u, &f, sizeof u);
    return u;
}

// True when the three floats at a and b have the same bits.
inline bool sameFloats3(const float* a, const float* b)
{
    return floatBits(a[0]) == floatBits(b[0]) && floatBits(a[1]) == floatBits(b[1]) &&
           floatBits(a[2]) == floatBits(b[2]);
}

// Endpoint e of b's segments: the stored vertex its index names.
inline const float* endpointPos(const LineBatch& b, int e) { return b.pos + 3 * (size_t)b.idx[e]; }
inline const float* endpointCol(const LineBatch& b, int e) { return b.col + 3 * (size_t)b.idx[e]; }

// The segments of the two batches, spelt out through their indices endpoint
// by endpoint, are the same.
inline ::testing::AssertionResult sameBatch(const LineBatch& fast, const LineBatch& plain)
{
    if (fast.indices != plain.indices)
        return ::testing::AssertionFailure() << "endpoints " << fast.indices << " and "
                                             << plain.indices;
    for (int e = 0; e < fast.indices; e++) {
        if (fast.idx[e] >= (uint32_t)fast.count || plain.idx[e] >= (uint32_t)plain.count)
            return ::testing::AssertionFailure() << "endpoint " << e << " names no vertex";
        const float* p = endpointPos(fast, e);
        const float* q = endpointPos(plain, e);
        if (!sameFloats3(p, q))
            return ::testing::AssertionFailure()
                   << "position of endpoint " << e << ": (" << p[0] << ", " << p[1] << ", "
                   << p[2] << ") against (" << q[0] << ", " << q[1] << ", " << q[2] << ")";
        if (!sameFloats3(endpointCol(fast, e), endpointCol(plain, e)))
            return ::testing::AssertionFailure() << "colour of endpoint " << e;
    }
    return ::testing::AssertionSuccess();
}

// Every chunk's box against the box of its own vertices.
inline ::testing::AssertionResult chunkBoxesAreTheirVertices(const LineBatch& b)
{
    int vertices = 0;
    for (int k = 0; k < b.chunkCount; k++) {
        BatchChunk want = b.chunks[k];
        chunkBounds(&b, &want);
        vertices += want.vertices;
        for (int a = 0; a < 3; a++)
            if (b.chunks[k].lo[a] != want.lo[a] || b.chunks[k].hi[a] != want.hi[a])
                return ::testing::AssertionFailure()
                       << "chunk " << k << " axis " << a << ": " << b.chunks[k].lo[a] << ".."
                       << b.chunks[k].hi[a] << " against " << want.lo[a] << ".." << want.hi[a];
    }
    if (vertices != b.count)
        return ::testing::AssertionFailure() << "the chunks hold " << vertices << " of "
                                             << b.count << " vertices";
    return ::testing::AssertionSuccess();
}
