// The seed of a run: what --seed accepts, and where a flight starts with a
// seed, without one, and as a screensaver that picks its own.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <utility>

#include "app/cmdline.h"
#include "app/lifecycle.h"
#include "flight/start.h"
#include "state/camera.h"
#include "state/runstate.h"
#include "capture.h"
#include "world.h"

namespace {

class Seed : public WorldTest {};

ArgsOutcome parseOne(const char* arg, Output* io)
{
    std::string a0 = "mirazhul", a1 = arg;
    char* argv[] = {&a0[0], &a1[0], nullptr};
    bool fullscreen = false;
    ArgsOutcome outcome = ARGS_RUN;
    *io = captureOutput([&] { outcome = parseArgs(2, argv, &fullscreen); });
    return outcome;
}

}  // namespace

// A seed is a whole number of 32 bits in decimal; anything else is an
// unknown argument, ending the run with status 1 before any window.
TEST_F(Seed, OptionTakesAWholeNumberOf32Bits)
{
    struct Case { const char* arg; bool ok; unsigned seed; } cases[] = {
        {"--seed=0", true, 0u},
        {"--seed=42", true, 42u},
        {"--seed=0042", true, 42u},
        {"--seed=4294967295", true, 4294967295u},
        {"--seed=4294967296", false, 0u},
        {"--seed=99999999999999999999999", false, 0u},
        {"--seed=", false, 0u},
        {"--seed=-1", false, 0u},
        {"--seed=+1", false, 0u},
        {"--seed=12abc", false, 0u},
        {"--seed=0x10", false, 0u},
        {"--seed= 5", false, 0u},
        {"--seed", false, 0u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arg);
        resetWorld();
        Output io;
        ArgsOutcome outcome = parseOne(c.arg, &io);
        EXPECT_EQ(outcome, c.ok ? ARGS_RUN : ARGS_EXIT_ERROR);
        EXPECT_EQ(g_seeded, c.ok);
        if (c.ok) EXPECT_EQ(g_seed, c.seed);
        else EXPECT_EQ(io.err, std::string("unknown arg: ") + c.arg + "\n");
    }
}

// Without a seed every run starts where it always has; with one, at the
// seed's own place within 10 000 units of the origin, the same place for
// the same seed and a different one for each of many seeds.
TEST_F(Seed, ChoosesWhereTheFlightStarts)
{
    startFlight();
    EXPECT_EQ(camPos.x, 0.0f);
    EXPECT_EQ(camPos.y, 14.0f);
    EXPECT_EQ(camPos.z, 0.0f);
    EXPECT_FALSE(g_seeded);

    std::set<std::pair<float, float>> places;
    float farthest = 0.0f;
    for (uint32_t seed = 0; seed < 1000; seed++) {
        g_seeded = true;
        g_seed = seed;
        startFlight();
        EXPECT_EQ(camPos.y, 14.0f);
        ASSERT_LE(fabsf(camPos.x), kSeedReach);
        ASSERT_LE(fabsf(camPos.z), kSeedReach);
        farthest = fmaxf(farthest, fmaxf(fabsf(camPos.x), fabsf(camPos.z)));
        places.insert({camPos.x, camPos.z});
        Vec3 first = camPos;
        startFlight();
        ASSERT_EQ(camPos.x, first.x);
        ASSERT_EQ(camPos.z, first.z);
    }
    EXPECT_EQ(places.size(), 1000u);
    EXPECT_GT(farthest, 0.9f * kSeedReach) << "the places spread over the whole square";
}

// A screensaver without a seed takes one from the clock, a new one each
// run, and prints it so that the flight can be flown again; the bombs'
// random state follows the seed rather than the start time.
TEST_F(Seed, ScreensaverPicksAndPrintsItsOwn)
{
    std::set<uint32_t> seeds;
    for (int run = 0; run < 5; run++) {
        resetWorld();
        g_screensaver = true;
        startFlight();
        ASSERT_TRUE(g_seeded);
        seeds.insert(g_seed);
        Output io = captureOutput([] { printSeed(); });
        EXPECT_EQ(io.out, "seed: " + std::to_string(g_seed) + "\n");
    }
    EXPECT_EQ(seeds.size(), 5u);

    resetWorld();
    Output none = captureOutput([] { printSeed(); });
    EXPECT_EQ(none.out, "") << "no seed, no line";

    uint32_t rngs[2];
    for (double t0 : {0.25, 7.5}) {
        resetWorld();
        g_seeded = true;
        g_seed = 77;
        seedRandom(t0);
        rngs[t0 > 1.0] = g_rng;
    }
    EXPECT_EQ(rngs[0], rngs[1]);
}
