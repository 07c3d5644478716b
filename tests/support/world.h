// tests/support/world.h -- one reset of the world's globals for the tests.
//
// resetWorld() puts every global a stage reads or writes back where a run
// starts: the default settings and render distance, the camera at its start
// (0, 14, 0) at rest with no held keys and no key override, no craters, all
// bomb slots free, g_rng at its built-in value, both cache keys cleared, both
// batches empty with their arrays released, the memory budgets of the batches,
// the crater list and the terrain grid at their built-in values, the cactus
// workers and the lanes as a run starts them (the widest this processor
// offers), and the
// frame values, key time, toggles, the timedemo and screensaver flags, no seed, the autopilot's wander at its start, and window placement at their first
// values. WorldTest (below) calls it in SetUp and TearDown, so no test
// inherits another's world.
//
// The crater list is freed only when addCrater grew it (g_craterCap > 0): a
// test may point g_craters at an array of its own, leaving g_craterCap 0.
//
//   WorldTest       the fixture of a test that touches the world: it starts
//                   and ends with resetWorld(). A fixture with more to set
//                   up derives from it and calls WorldTest::SetUp() first
//   OwnedBatchTest  a WorldTest with a batch of its own, `batch`, empty at
//                   the start and released at the end
//   freeBatch(b)    releases the heap arrays of b, a batch a test built
//                   (never one held in the GL's buffers), and leaves it
//                   empty, as before its first growth, its generation moved
//                   on: new arrays may reuse the old addresses, and no copy
//                   of the old content may count as current
#pragma once
#include <gtest/gtest.h>

#include "render/batch.h"    // Required for: LineBatch

void resetWorld();
void freeBatch(LineBatch* b);

class WorldTest : public ::testing::Test {
protected:
    void SetUp() override { resetWorld(); }
    void TearDown() override { resetWorld(); }
};

class OwnedBatchTest : public WorldTest {
protected:
    LineBatch batch = {nullptr, nullptr, 0, 0};
    void TearDown() override
    {
        freeBatch(&batch);
        WorldTest::TearDown();
    }
};
