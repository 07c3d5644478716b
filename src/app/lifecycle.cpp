// app/lifecycle.cpp -- the banner, the fixed GL state, projection and view.
#include "app/lifecycle.h"

#include <cmath>             // Required for: fmaxf()
#include <cstdint>           // Required for: uint32_t
#include <cstdio>            // Required for: printf()
#include <GLFW/glfw3.h>      // Required for: GL calls through GLFW's GL header

#include "flight/flight.h"   // Required for: applyCameraView()
#include "flight/start.h"    // Required for: g_seeded, g_seed
#include "state/runstate.h"  // Required for: g_rng
#include "state/settings.h"  // Required for: g_viewRadius

// The banner: what the program is and its keys.
void printBanner()
{
    if (g_screensaver) return;   // no keys to tell of: any key ends it
    printf("mirazhul -- wire-mesh mirazhul flythrough\n");
    printf("move: W/S throttle  A/D strafe  PageUp/Dn altitude  arrows pan\n");
    printf("      X full stop  SPACE drops a bomb  G floor-altitude indicator\n");
    printf("keys: 1/2 terrainHue  3/4 mtnFreq  ,/. mtnRough  T/Y U/I mtnH\n");
    printf("      5/6 cactusFreq  7/8 sizeVar  J/K minSize  N/M maxSize\n");
    printf("      9/0 cactusHue  -/= maxArms  [ ] renderDist  F full  ESC quit\n");
    printf("help: F1 or H shows every key, mouse and gamepad binding\n\n");
}

// The state every frame draws under; stages that change it restore it.
void setupFixedGlState()
{
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_LINE_SMOOTH);
    glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glLineWidth(1.0f);
    const GLfloat fogColour[4] = {kSkyR, kSkyG, kSkyB, 1.0f};
    glEnable(GL_FOG);
    glFogi(GL_FOG_MODE, GL_LINEAR);
    glFogfv(GL_FOG_COLOR, fogColour);
    glHint(GL_FOG_HINT, GL_NICEST);
}

// Mixes the start-up time (milliseconds on the GLFW clock) into g_rng, so
// each run drops its bombs differently.
void seedRandom(double t0)
{
    if (g_seeded) {   // the seed's flight drops its bombs where it did before
        g_rng ^= g_seed * 2654435761u;
        return;
    }
    long long m = (long long)(1000.0 * t0);
    g_rng ^= (uint32_t)m * 2654435761u;
}

void clearToSky()
{
    glClearColor(kSkyR, kSkyG, kSkyB, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// 0.28867513 is 0.5 * tan 30 degrees: a 60 degree vertical field of view at
// the near plane 0.5; the horizontal one follows the window's shape.
void applyProjection(int width, int height)
{
    float aspect = height > 0 ? (float)width / (float)height : 1.0f;
    float farPlane = 50.0f + g_viewRadius;
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glFrustum(-0.28867513f * aspect, 0.28867513f * aspect, -0.28867513f, 0.28867513f,
              0.5f, farPlane);
}

// The view starts from the identity every frame: the camera's look-at and
// eye translation are all the modelview holds.
void applyView()
{
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    applyCameraView();
}

void applyFogDistances()
{
    glFogf(GL_FOG_START, 18.0f);
    glFogf(GL_FOG_END, fmaxf(23.0f, g_viewRadius - 8.0f));
}

void fbSizeCB(GLFWwindow*, int width, int height)
{
    glViewport(0, 0, width, height);
}
