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
//                         the two batches hold the same vertices, count,
//                         positions and colours; the failure names the first
//                         vertex that differs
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

inline ::testing::AssertionResult sameBatch(const LineBatch& fast, const LineBatch& plain)
{
    if (fast.count != plain.count)
        return ::testing::AssertionFailure() << "counts " << fast.count << " and " << plain.count;
    for (int v = 0; v < fast.count; v++) {
        if (!sameFloats3(fast.pos + 3 * v, plain.pos + 3 * v))
            return ::testing::AssertionFailure()
                   << "position of vertex " << v << ": (" << fast.pos[3 * v] << ", "
                   << fast.pos[3 * v + 1] << ", " << fast.pos[3 * v + 2] << ") against ("
                   << plain.pos[3 * v] << ", " << plain.pos[3 * v + 1] << ", "
                   << plain.pos[3 * v + 2] << ")";
        if (!sameFloats3(fast.col + 3 * v, plain.col + 3 * v))
            return ::testing::AssertionFailure() << "colour of vertex " << v;
    }
    return ::testing::AssertionSuccess();
}
