// The frame's step on the world's clock: real time, or a fixed 1/60 s a
// frame for the recording and the timedemo.
#include <gtest/gtest.h>

#include "glcontext.h"
#include "state/clock.h"
#include "state/runstate.h"
#include "timedemo.h"
#include "world.h"

class FrameStep : public ::testing::Test {
protected:
    void SetUp() override
    {
        testGlContext(64, 64);   // GLFW's clock
        resetWorld();
    }
    void TearDown() override
    {
        g_timedemo = false;
        clockRunFree();
        resetWorld();
    }
};

// Fixed, every frame steps kFixedStep and the clock follows the frames;
// running free again, the next step is the time since that frame began, not
// a jump back to real time.
TEST_F(FrameStep, FixedFramesStepAlikeAndRunningFreeCarriesOn)
{
    clockFixStep(100.0);
    clockStart(100.0);
    for (int f = 0; f < 3; f++) {
        EXPECT_EQ(worldClock(), 100.0 + f * (double)kFixedStep);
        EXPECT_EQ(clockFrameStep(), kFixedStep);
        clockEndFrame();
    }
    clockRunFree();
    EXPECT_FALSE(clockStepFixed());
    float step = clockFrameStep();   // from the third frame's start
    EXPECT_GE(step, kFixedStep);
    EXPECT_LT(step, 1.0f);
    EXPECT_GE(worldClock(), 100.0 + 3.0 * (double)kFixedStep);
}

// The timedemo fixes the step through the same clock, from the time it is
// given, and keeps it fixed when a recording beside it stops.
TEST_F(FrameStep, TheTimedemoFixesTheStepToItsEnd)
{
    timedemoStart(5.0f, 200.0);
    clockStart(200.0);
    EXPECT_TRUE(clockStepFixed());
    EXPECT_EQ(worldClock(), 200.0);
    clockRunFree();   // what a recording that stops asks for
    EXPECT_TRUE(clockStepFixed());
    EXPECT_EQ(clockFrameStep(), kFixedStep);
    clockEndFrame();
    EXPECT_EQ(worldClock(), 200.0 + (double)kFixedStep);
}
