// app/lifecycle.cpp -- the banner, the fixed GL state, projection and view.
#include "app/lifecycle.h"

#include <cmath>             // Required for: fmaxf()
#include <cstdint>           // Required for: uint32_t
#include <cstdio>            // Required for: printf()
#include "gl/door.h"         // Required for: GL calls through the door

#include "flight/flight.h"   // Required for: applyCameraView()
#include "flight/start.h"    // Required for: g_seeded, g_seed
#include "state/runstate.h"  // Required for: g_rng
#include "state/settings.h"  // Required for: g_viewRadius
#include "system/browser.h"  // Required for: inBrowser()

// The banner: what the program is and its keys.
void printBanner()
{
    if (g_screensaver) return;   // no keys to tell of: any key ends it
    printf("mirazhul -- wire-mesh mirazhul flythrough\n");
    printf("move: W/S throttle  A/D strafe  PageUp/Dn altitude  arrows pan\n");
    printf("      X full stop  SPACE drops a bomb  G floor-altitude indicator\n");
    printf("keys: 1/2 terrainHue  3/4 mtnFreq  ,/. mtnRough  T/Y U/I mtnH\n");
    printf("      5/6 cactusFreq  7/8 sizeVar  J/K minSize  N/M maxSize\n");
    // A page does not quit: there Escape leaves full screen (the browser's).
    printf("      9/0 cactusHue  -/= maxArms  [ ] renderDist  F full  %s\n",
           inBrowser() ? "ESC leaves full" : "ESC quit");
    printf("help: F1 or H shows every key, mouse and gamepad binding\n\n");
}

// The state every frame draws under; stages that change it restore it.
void setupFixedGlState()
{
    gdEnable(GD_DEPTH_TEST);
    gdEnable(GD_LINE_SMOOTH);
    gdHint(GD_LINE_SMOOTH_HINT, GD_NICEST);
    gdEnable(GD_BLEND);
    gdBlendFunc(GD_SRC_ALPHA, GD_ONE_MINUS_SRC_ALPHA);
    gdLineWidth(1.0f);
    const float fogColour[4] = {kSkyR, kSkyG, kSkyB, 1.0f};
    gdEnable(GD_FOG);
    gdFogi(GD_FOG_MODE, GD_LINEAR);
    gdFogfv(GD_FOG_COLOR, fogColour);
    gdHint(GD_FOG_HINT, GD_NICEST);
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

// The sky is cleared opaque, and from then on the frame writes no alpha:
// blended lines would leave it below 1, and a compositor that honours a
// window's alpha would show the desktop through them.
void clearToSky()
{
    gdColorMask(GD_TRUE, GD_TRUE, GD_TRUE, GD_TRUE);
    gdClearColor(kSkyR, kSkyG, kSkyB, 1.0f);
    gdClear(GD_COLOR_BUFFER_BIT | GD_DEPTH_BUFFER_BIT);
    gdColorMask(GD_TRUE, GD_TRUE, GD_TRUE, GD_FALSE);
}

// 0.28867513 is 0.5 * tan 30 degrees: a 60 degree vertical field of view at
// the near plane 0.5; the horizontal one follows the window's shape.
void applyProjection(int width, int height)
{
    float aspect = height > 0 ? (float)width / (float)height : 1.0f;
    float farPlane = 50.0f + g_viewRadius;
    gdMatrixMode(GD_PROJECTION);
    gdLoadIdentity();
    gdFrustum(-0.28867513f * aspect, 0.28867513f * aspect, -0.28867513f, 0.28867513f,
              0.5f, farPlane);
}

// The view starts from the identity every frame: the camera's look-at and
// eye translation are all the modelview holds.
void applyView()
{
    gdMatrixMode(GD_MODELVIEW);
    gdLoadIdentity();
    applyCameraView();
}

void applyFogDistances()
{
    gdFogf(GD_FOG_START, 18.0f);
    gdFogf(GD_FOG_END, fmaxf(23.0f, g_viewRadius - 8.0f));
}

void fbSizeCB(GLFWwindow*, int width, int height)
{
    gdViewport(0, 0, width, height);
}
