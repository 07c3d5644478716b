// state/clock.cpp -- the world's clock: real time, or 1/60 s a frame.
#include "state/clock.h"

#include <GLFW/glfw3.h>      // Required for: glfwGetTime()

static bool   clkFixed = false;    // the world steps by kFixedStep a frame
static double clkWorld = 0.0;      // the world's time while the step is fixed
static double clkOffset = 0.0;     // world minus GLFW time while running free

double worldClock()
{
    return clkFixed ? clkWorld : glfwGetTime() + clkOffset;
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
    if (!clkFixed) return;
    clkOffset = clkWorld - glfwGetTime();
    clkFixed = false;
}
