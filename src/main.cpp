// mirazhul -- a real-time flythrough over an endless wire-mesh desert.
//
// main() brings the program up, runs the frame loop until the window is
// asked to close, and takes it down again. Each line of the loop is one
// stage of the frame, in the order it runs.
#include <cstdio>            // Required for: printf(), fprintf(), fflush()
#include <GLFW/glfw3.h>      // Required for: window, context, clock, events

#include "app/settings.h"
#include "app/lifecycle.h"
#include "app/glfwerror.h"
#include "app/process.h"
#include "app/camera.h"
#include "app/keys.h"
#include "app/timedemo.h"
#include "bombs/bombs.h"
#include "bombs/explosion.h"
#include "terrain/mesh.h"
#include "cacti/field.h"
#include "render/batch.h"
#include "overlay/panel.h"

int main(int argc, char** argv)
{
    openMissingStandardStreams();
    ignoreBrokenPipe();
    watchQuitSignals();
    float timedemoSeconds = 0.0f;
    bool timedemo = timedemoRequested(argc, argv, &timedemoSeconds);
    if (!timedemo) loadConfig();
    bool fullscreen = false;
    ArgsOutcome outcome = parseArgs(argc, argv, &fullscreen);
    if (outcome == ARGS_EXIT_OK)    return 0;
    if (outcome == ARGS_EXIT_ERROR) return 1;
    batchSetBudgetFromMachine();

    keepGlfwErrors();
    if (!glfwInit()) {
        fprintf(stderr, "glfwInit failed\n");
        printGlfwError();
        return 1;
    }
    GLFWwindow* window;
    if (fullscreen) {
        GLFWmonitor* monitor = glfwGetPrimaryMonitor();
        const GLFWvidmode* mode = monitor ? glfwGetVideoMode(monitor) : nullptr;
        window = mode ? glfwCreateWindow(mode->width, mode->height, "mirazhul", monitor, nullptr)
                      : nullptr;
        g_fullscreen = 1;
    } else {
        window = glfwCreateWindow(g_winW, g_winH, "mirazhul", nullptr, nullptr);
    }
    if (!window) {
        fprintf(stderr, "window creation failed\n");
        printGlfwError();
        glfwTerminate();
        return 1;
    }
    glfwMakeContextCurrent(window);
    glfwSwapInterval(1);
    glfwSetKeyCallback(window, keyCB);
    glfwSetFramebufferSizeCallback(window, fbSizeCB);
    watchWindowPlacement(window);

    printBanner();
    printSettings();
    printf("\n");
    fflush(stdout);
    setupFixedGlState();

    double t0 = glfwGetTime();
    camPos = {0.0f, 14.0f, 0.0f};
    g_lastInput = t0;
    double prevStart = t0;
    if (timedemo) timedemoStart(timedemoSeconds);
    else seedRandom(t0);

    while (!glfwWindowShouldClose(window)) {
        double now = glfwGetTime();
        dt = timedemo ? kTimedemoStep : (float)(now - prevStart);
        timedemoMark(TD_FRAME);
        updateCamera(window, dt);
        updateBombs(dt);
        timedemoMark(TD_SETUP);
        glfwGetFramebufferSize(window, &fbWidth, &fbHeight);
        clearToSky();
        applyProjection(fbWidth, fbHeight);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        applyCameraView();
        applyFogDistances();
        timedemoMark(TD_TERRAIN);
        updateTerrainMesh();
        timedemoMark(TD_CACTI);
        updateCactusField();
        timedemoMark(TD_DRAW);
        batchDraw(&gTerr);
        batchDraw(&gCacti);
        drawBombs();
        drawSettingsPanel();
        if (g_showAlt) drawAltitudeGauge();
        glfwSwapBuffers(window);
        glfwPollEvents();
        if (quitSignalled()) glfwSetWindowShouldClose(window, GLFW_TRUE);
        timedemoEndFrame(window);
        prevStart = now;
    }

    printf("\n");
    fflush(stdout);
    if (timedemo) timedemoReport();
    else saveConfig();
    glfwDestroyWindow(window);
    glfwTerminate();
    return 0;
}
