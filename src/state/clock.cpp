// state/clock.cpp -- the world's clock: real time, or 1/60 s a frame.
#include "state/clock.h"

#include <GLFW/glfw3.h>      // Required for: glfwGetTime()

#include "state/runstate.h"  // Required for: g_timedemo

static bool   clkFixed = false;    // the world steps by kFixedStep a frame
static double clkWorld = 0.0;      // the world's time while the step is fixed
static double clkOffset = 0.0;     // world minus GLFW time while running free
static double clkFrameStart = 0.0; // world time at the start of the frame

double worldClock()
{
    return clkFixed ? clkWorld : glfwGetTime() + clkOffset;
}

void clockStart(double t0)
{
    clkFrameStart = t0;
}

float clockFrameStep()
{
    double now = worldClock();
    float step = clkFixed ? kFixedStep : (float)(now - clkFrameStart);
    clkFrameStart = now;
    return step;
}

void clockFixStep(double t0)
{
    clkFixed = true;
    clkWorld = t0;
}

bool clockStepFixed()
{
    return clkFixed;
}

// Frame k's world time is the fixed time plus k steps; summing a double
// step keeps the drift far below a frame even over hours.
void clockEndFrame()
{
    if (clkFixed) clkWorld += (double)kFixedStep;
}

void clockRunFree()
{
    if (!clkFixed || g_timedemo) return;
    clkOffset = clkWorld - glfwGetTime();
    clkFixed = false;
}
