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
// values. Fixtures call it in SetUp and TearDown, so no test inherits
// another's world.
//
// The crater list is freed only when addCrater grew it (g_craterCap > 0): a
// test may point g_craters at an array of its own, leaving g_craterCap 0.
#pragma once

void resetWorld();
