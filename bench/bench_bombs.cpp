// What explosions cost: one frame's cloud drawing with 1 and with 48 burning
// (immediate mode, on the machine's GL). What the craters they leave cost
// the ground is BM_TerrainRebuildFarCraters (bench_terrain.cpp).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <GLFW/glfw3.h>

#include "benchwindow.h"
#include "flight/flight.h"
#include "state/settings.h"
#include "bombs/bombs.h"
#include "bombs/explosion.h"

#include "glwindow.h"

// A hidden window with a current compatibility context, or null without a display.
GLFWwindow* benchWindow()
{
    static GLFWwindow* window = nullptr;
    static bool tried = false;
    if (tried) return window;
    tried = true;
    const char* display = getenv("DISPLAY");
    if (!display || !*display || !glfwInit()) return nullptr;
    window = hiddenWindow(640, 360, "mirazhul-bench");
    return window;
}

// The explosions ahead of the camera, at ages spread over a whole burn, in
// the frame's projection and additive line state.
static void drawExplosions(benchmark::State& state)
{
    if (!benchWindow()) {
        state.SkipWithError("no display: set DISPLAY to measure drawing");
        return;
    }
    int n = (int)state.range(0);
    Bomb saved[kBombSlots];
    memcpy(saved, bombs, sizeof bombs);
    memset(bombs, 0, sizeof bombs);
    for (int i = 0; i < n; i++) {
        Bomb& b = bombs[i];
        b.active = 1;
        b.exploded = 1;
        b.x = -60.0f + 2.5f * (float)i;
        b.z = -100.0f;
        b.groundY = b.y = 0.0f;
        b.age = 11.9f * (float)i / (float)kBombSlots + 0.5f;
        b.size = 520.0f;
        b.color = hsv2rgb((float)i / (float)kBombSlots, 0.85f, 1.0f);
    }
    glViewport(0, 0, 640, 360);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glFrustum(-0.5132f, 0.5132f, -0.28867513f, 0.28867513f, 0.5f, 178.0f);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(0.0f, -14.0f, 0.0f);
    glEnable(GL_BLEND);
    glEnable(GL_LINE_SMOOTH);
    glEnable(GL_DEPTH_TEST);
    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        drawBombs();
        glFinish();
    }
    memcpy(bombs, saved, sizeof bombs);
}
BENCHMARK(drawExplosions)->Arg(1)->Arg(48)->Unit(benchmark::kMillisecond);
