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
#include "app/lifecycle.h"      // Required for: banner, fixed GL state, projection, view, fog
#include "app/saverargs.h"      // Required for: takeSaverArgs(), saverOptionsNote()
#include "app/window.h"         // Required for: openWindow(), showFrame(), the host's window
#include "bombs/bombs.h"        // Required for: updateBombs()
#include "bombs/explosion.h"    // Required for: drawBombs()
#include "cacti/field.h"        // Required for: updateCactusField()
#include "capture/capture.h"    // Required for: captureStart(), captureOpenFrames(), captureTarget(), captureFrame(), recordFinish()
#include "flight/autopilot.h"   // Required for: flyFrame()
#include "flight/gamepad.h"     // Required for: pollGamepad()
#include "flight/start.h"       // Required for: startFlight(), printSeed()
#include "overlay/framegraph.h" // Required for: drawFrameGraph()
#include "overlay/help.h"       // Required for: g_showHelp, drawHelp()
#include "overlay/panel.h"      // Required for: drawSettingsPanel(), drawAltitudeGauge()
#include "overlay/status.h"     // Required for: printSettings()
#include "render/batch.h"       // Required for: gTerr, gCacti, batchDraw(), batchSetBudgetFromMachine()
#include "state/clock.h"        // Required for: worldClock(), the fixed step while recording
#include "state/runstate.h"     // Required for: dt, fbWidth, fbHeight, g_lastInput, window placement
#include "system/glfwerror.h"   // Required for: keepGlfwErrors(), printGlfwError()
#include "system/notice.h"      // Required for: showNotice()
#include "system/process.h"     // Required for: the standard streams, SIGPIPE, SIGXFSZ, the quit signals
#include "terrain/mesh.h"       // Required for: updateTerrainMesh()
#include "timedemo.h"           // Required for: the scripted flight and its statistics

int main(int argc, char** argv)
{
    openMissingStandardStreams();
    ignoreBrokenPipe();
    ignoreFileSizeSignal();
    watchQuitSignals();
    if (takeSaverArgs(&argc, &argv)) {   // mirazhul.scr asked to configure
        showNotice(saverOptionsNote().c_str());
        return 0;
    }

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
        recordFinish();
        return 1;
    }
    GLFWwindow* window;   // null while drawing in a screensaver host's window
    if (!openWindow(fullscreen, &window)) {
        recordFinish();
        return 1;
    }
    int startWidth = 0, startHeight = 0;
    windowFramebufferSize(window, &startWidth, &startHeight);
    if (!captureOpenFrames(startWidth, startHeight)) {
        recordFinish();
        closeWindow(window);
        glfwTerminate();
        return 1;
    }

    printBanner();
    printSettings();
    if (!g_screensaver) printf("\n");
    fflush(stdout);
    setupFixedGlState();
    batchStoreInGl();

    startFlight();
    printSeed();
    // The first ground and field are built, and sent to the GL, before the
    // flight's clock starts: the first frame is then no slower than the others.
    updateTerrainMesh();
    updateCactusField();
    batchSend(&gTerr);
    batchSend(&gCacti);
    double t0 = glfwGetTime();
    g_lastInput = t0;
    double prevStart = t0;
    if (timedemo) timedemoStart(timedemoSeconds);
    else seedRandom(t0);
    if (recording()) clockFixStep(t0);

    while (!windowShouldClose(window)) {
        double now = worldClock();
        dt = timedemoFrameStart(clockStepFixed() ? kFixedStep : (float)(now - prevStart));
        pollGamepad();
        flyFrame(window, dt);
        updateBombs(dt);
        windowFramebufferSize(window, &fbWidth, &fbHeight);
        captureTarget(&fbWidth, &fbHeight);
        clearToSky();
        applyProjection(fbWidth, fbHeight);
        applyView();
        applyFogDistances();
        updateTerrainMesh();
        updateCactusField();
        batchDraw(&gTerr);
        batchDraw(&gCacti);
        drawBombs();
        if (!g_showHelp) drawSettingsPanel();
        if (!g_showHelp && g_showAlt) drawAltitudeGauge();
        if (!g_showHelp && g_showFrameGraph) drawFrameGraph();
        if (g_showHelp) drawHelp();
        captureFrame(fbWidth, fbHeight);
        showFrame(window);
        if (quitSignalled()) askToClose(window);
        if (recordingComplete()) askToClose(window);
        timedemoFrameEnd(window);
        clockEndFrame();
        prevStart = now;
    }

    recordFinish();
    if (!g_screensaver) printf("\n");
    fflush(stdout);
    if (timedemo) timedemoReport();
    else saveConfig();
    closeWindow(window);
    glfwTerminate();
    return 0;
}
