// flight/start.h -- where a flight starts: the run's seed.
//
// The world is a function of the settings alone; a seed only chooses where
// in it the flight starts and how the autopilot's wander runs, so two runs
// with one seed fly one flight, and a seed someone liked can be flown again.
//
//   g_seeded, g_seed    the flight has a seed (--seed=N, or one from the
//                       clock for a screensaver), and its value
//   seedArg(arg)        "--seed=N", N 0 .. 4294967295 in decimal digits
//                       alone; false for anything else (tests/test_seed.cpp)
//   startFlight()       the camera at (0, 14, 0) without a seed, so
//                       recordings stay repeatable; with one, at height 14
//                       within kSeedReach of the origin (near enough for
//                       single precision), the autopilot's wander at the
//                       seed's phase. A screensaver without a seed
//                       (g_screensaver) takes one from the clock first
//   printSeed()         "seed: N" on standard output when there is a seed
#pragma once
#include <cstdint>           // Required for: uint32_t

extern bool     g_seeded;
extern uint32_t g_seed;

const float kSeedReach = 10000.0f;   // the start lies this far from the origin at most

bool seedArg(const char* arg);
void startFlight();
void printSeed();
