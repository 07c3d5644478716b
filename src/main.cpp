// mirazhul -- a real-time flythrough over an endless wire-mesh desert.
//
// main() brings the program up, runs the frame loop until the window is
// asked to close, and takes it down again. Each line of the loop is one
// stage of the frame, in the order it runs; the timedemo brackets the frame
// with one call at each end, and the stages it counts time themselves.
#include <cstdio>            // Required for: printf(), fprintf(), fflush()
#include <GLFW/glfw3.h>      // Required for: window, context, clock, events

#include "app/cmdline.h"        // Required for: parseArgs()
#include "app/config.h"         // Required for: loadConfig(), saveConfig()
#include "app/icon.h"           // Required for: setWindowClassHint(), setWindowIcon()
#include "app/keys.h"           // Required for: keyCB(), watchWindowPlacement()
#include "app/lifecycle.h"      // Required for: banner, fixed GL state, projection, view, fog
#include "bombs/bombs.h"        // Required for: updateBombs()
#include "bombs/explosion.h"    // Required for: drawBombs()
#include "cacti/field.h"        // Required for: updateCactusField()
#include "capture/capture.h"    // Required for: captureStart(), captureFrame(), recordFinish()
#include "flight/autopilot.h"   // Required for: autopilotFly()
#include "flight/flight.h"      // Required for: camPos, updateCamera()
#include "flight/gamepad.h"     // Required for: pollGamepad()
#include "flight/mouse.h"       // Required for: installMouse()
#include "overlay/framegraph.h" // Required for: drawFrameGraph()
#include "overlay/panel.h"      // Required for: drawSettingsPanel(), drawAltitudeGauge()
#include "overlay/status.h"     // Required for: printSettings()
#include "render/batch.h"       // Required for: gTerr, gCacti, batchDraw(), batchSetBudgetFromMachine()
#include "state/clock.h"        // Required for: worldClock(), the fixed step while recording
#include "state/runstate.h"     // Required for: dt, fbWidth, fbHeight, g_lastInput, window placement
#include "system/glfwerror.h"   // Required for: keepGlfwErrors(), printGlfwError()
#include "system/process.h"     // Required for: the standard streams, SIGPIPE, the quit signals
#include "terrain/mesh.h"       // Required for: updateTerrainMesh()
#include "timedemo.h"           // Required for: the scripted flight and its statistics

int main(int argc, char** argv)
{
    openMissingStandardStreams();
    ignoreBrokenPipe();
    watchQuitSignals();

    // The timedemo's arguments are its own: the command line proper never
    // sees them.
    float timedemoSeconds = 0.0f;
    bool timedemo = timedemoTakeArgs(&argc, argv, &timedemoSeconds);
    if (!timedemo) loadConfig();
    bool fullscreen = false;
    ArgsOutcome outcome = parseArgs(argc, argv, &fullscreen);
    if (outcome == ARGS_EXIT_OK)    return 0;
    if (outcome == ARGS_EXIT_ERROR) return 1;
    if (!captureStart()) return 1;
    batchSetBudgetFromMachine();

    keepGlfwErrors();
    if (!glfwInit()) {
        fprintf(stderr, "glfwInit failed\n");
        printGlfwError();
        return 1;
    }
    setWindowClassHint();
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
    setWindowIcon(window);
    glfwMakeContextCurrent(window);
    glfwSwapInterval(1);
    glfwSetKeyCallback(window, keyCB);
    glfwSetFramebufferSizeCallback(window, fbSizeCB);
    installMouse(window);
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
    if (recording()) clockFixStep(t0);

    while (!glfwWindowShouldClose(window)) {
        double now = worldClock();
        dt = timedemoFrameStart(clockStepFixed() ? kFixedStep : (float)(now - prevStart));
        pollGamepad();
        autopilotFly(dt);
        updateCamera(window, dt);
        updateBombs(dt);
        glfwGetFramebufferSize(window, &fbWidth, &fbHeight);
        clearToSky();
        applyProjection(fbWidth, fbHeight);
        applyView();
        applyFogDistances();
        updateTerrainMesh();
        updateCactusField();
        batchDraw(&gTerr);
        batchDraw(&gCacti);
        drawBombs();
        drawSettingsPanel();
        if (g_showAlt) drawAltitudeGauge();
        if (g_showFrameGraph) drawFrameGraph();
        captureFrame(fbWidth, fbHeight);
        glfwSwapBuffers(window);
        glfwPollEvents();
        if (quitSignalled()) glfwSetWindowShouldClose(window, GLFW_TRUE);
        timedemoFrameEnd(window);
        clockEndFrame();
        prevStart = now;
    }

    recordFinish();
    printf("\n");
    fflush(stdout);
    if (timedemo) timedemoReport();
    else saveConfig();
    glfwDestroyWindow(window);
    glfwTerminate();
    return 0;
}
