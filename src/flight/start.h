// flight/start.h -- where a flight starts: the run's seed.
//
// The world is a function of the settings alone; a seed only chooses where
// in it the flight starts and how the autopilot's wander runs, so two runs
// with one seed fly one flight, and a seed someone liked can be flown again.
//
//   g_seeded, g_seed    the flight has a seed (--seed=N, or one from the
//                       clock for a screensaver), and its value
//   seedArg(arg)        recognises "--seed=N", N a whole number 0 ..
//                       4294967295 written in decimal digits alone, and
//                       keeps it; false for anything else ("--seed=abc",
//                       "--seed=-1", "--seed=" and a number too large are
//                       unknown arguments)
//   startFlight()       places the camera where the flight starts: (0, 14, 0)
//                       without a seed, as every run always has, so
//                       recordings stay repeatable; with one, a place within
//                       +-10 000 units of the origin (near enough for single
//                       precision) at height 14, and the autopilot's wander
//                       at the seed's phase. A screensaver without a seed
//                       (g_screensaver, state/runstate.h) takes one from the
//                       clock first, so every night flies somewhere new
//   printSeed()         "seed: N" and a newline on standard output when the
//                       flight has a seed (after startFlight, which may
//                       choose it)
#pragma once
#include <cstdint>           // Required for: uint32_t

extern bool     g_seeded;
extern uint32_t g_seed;

const float kSeedReach = 10000.0f;   // the start lies this far from the origin at most

bool seedArg(const char* arg);
void startFlight();
void printSeed();
