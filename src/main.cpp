// mirazhul -- a real-time flythrough over an endless wire-mesh desert.
//
// main() brings the program up, runs frame() until the window is asked to
// close, and takes it down again. frame() is one frame, its stages in the
// order they run, in groups: input, flight, world, draw, overlay, present.
// Its timing brackets it with one call at each end (src/frametime.h), and
// the stages it counts time themselves.
#include <cstdio>            // Required for: printf(), fprintf(), fflush()
#include <GLFW/glfw3.h>      // Required for: window, context, clock, events

#include "app/cmdline.h"        // Required for: parseArgs()
#include "app/config.h"         // Required for: loadConfig(), saveConfig()
#include "app/glfwerror.h"      // Required for: keepGlfwErrors(), printGlfwError()
#include "app/lifecycle.h"      // Required for: banner, fixed GL state, projection, view, fog
#include "app/pageargs.h"       // Required for: pageArgsTake()
#include "app/saverargs.h"      // Required for: takeSaverArgs(), saverOptionsNote()
#include "app/window.h"         // Required for: openWindow(), showFrame(), the host's window
#include "bombs/bombs.h"        // Required for: updateBombs()
#include "bombs/explosion.h"    // Required for: drawBombs()
#include "cacti/field.h"        // Required for: updateCactusField()
#include "capture/capture.h"    // Required for: captureStart(), captureOpenFrames(), captureTarget(), captureFrame(), recordFinish()
#include "flight/flight.h"      // Required for: flyFrame()
#include "flight/gamepad.h"     // Required for: pollGamepad()
#include "flight/start.h"       // Required for: startFlight(), printSeed()
#include "frametime.h"          // Required for: frameTimeStart(), frameTimeEnd(), lastWholeFrame()
#include "overlay/framegraph.h" // Required for: frameGraphRecord()
#include "overlay/overlay.h"    // Required for: drawOverlay()
#include "overlay/status.h"     // Required for: printSettings()
#include "render/batch.h"       // Required for: gTerr, gCacti, batchDraw(), batchFrameShown()
#include "state/clock.h"        // Required for: clockStart(), clockFrameStep(), the fixed step
#include "state/runstate.h"     // Required for: dt, fbWidth, fbHeight, g_lastInput
#include "state/settings.h"     // Required for: kSettingRows
#include "system/browser.h"     // Required for: inBrowser(), browserRunFrames(), browserKeepFiles(),
                                // browserFixedStep()
#include "system/notice.h"      // Required for: showNotice()
#include "system/memory.h"      // Required for: addressSpaceLimited(), processMemoryLimit()
#include "system/process.h"     // Required for: the standard streams, SIGPIPE, SIGXFSZ, the quit signals, start crashes
#include "terrain/mesh.h"       // Required for: updateTerrainMesh()
#include "timedemo.h"           // Required for: the scripted flight and its statistics

// The frame-time graph keeps the frame before this one, now that it is whole.
static void feedFrameGraph()
{
    double wall, work;
    if (lastWholeFrame(&wall, &work))
        frameGraphRecord((float)(1000.0 * wall), (float)(1000.0 * work));
}

// One frame, from its time step to the frame shown and the events taken.
static void frame(GLFWwindow* window)
{
    // Input: the frame's step on the world's clock, then the controls (the
    // timedemo's script or the gamepad; the keys come with the events)
    dt = clockFrameStep();
    frameTimeStart();
    timedemoFrameStart();
    pollGamepad();

    // Flight: the camera, by the held controls or the autopilot
    flyFrame(window, dt);

    // World: the bombs fall, and one that lands digs its crater
    updateBombs(dt);

    // Draw: the view of this frame's framebuffer, the ground and the cacti
    // rebuilt where their keys have gone stale, then the bombs over them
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

    // Overlay: the panel, gauge, graph or help in pixels over the scene
    feedFrameGraph();
    drawOverlay();

    // Present: the recording's copy, the frame shown and the events taken,
    // then whatever ends the run, and the frame's end on each clock
    captureFrame(fbWidth, fbHeight);
    showFrame(window);
    batchFrameShown();
    if (quitSignalled()) askToClose(window);
    if (recordingComplete()) askToClose(window);
    frameTimeEnd();
    timedemoFrameEnd(window);
    clockEndFrame();
}

// The settings as they were last saved, to tell a change from the keys.
static float savedSettings[SETTING_COUNT];

static bool settingsChanged()
{
    bool changed = false;
    for (int i = 0; i < SETTING_COUNT; i++) {
        const SettingRow& r = kSettingRows[i];
        float v = r.whole ? (float)*r.whole : *r.value;
        if (v != savedSettings[i]) changed = true;
        savedSettings[i] = v;
    }
    return changed;
}

// A page's frame: a page is closed without warning, so a setting changed
// is saved at once, into the browser's storage. A run that ends by itself
// (the timedemo) stops its frames there, the last picture kept.
static void pageFrame(void* window)
{
    frame((GLFWwindow*)window);
    if (!g_timedemo && settingsChanged() && saveConfig()) browserKeepFiles();
    if (!windowShouldClose((GLFWwindow*)window)) return;
    browserStopFrames();
    printf("\n");
    if (g_timedemo) timedemoReport();
    fflush(stdout);
}

int main(int argc, char** argv)
{
    browserStart();
    openMissingStandardStreams();
    ignoreBrokenPipe();
    ignoreFileSizeSignal();
    watchQuitSignals();
    if (takeSaverArgs(&argc, &argv)) {   // mirazhul.scr asked to configure
        showNotice(saverOptionsNote().c_str());
        return 0;
    }

    // In a browser the arguments are the page's query string.
    if (inBrowser()) pageArgsTake(&argc, argv);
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
    // Under an address-space limit too tight for it, the software renderer
    // aborts or faults inside its first calls: one line, status 1, the
    // settings untouched.
    if (addressSpaceLimited()) {
        char line[160];
        snprintf(line, sizeof line, "mirazhul: cannot start within the address-space limit of %zu MB\n",
                 processMemoryLimit() >> 20);
        catchStartCrashes(line);
    }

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
    batchLeaveRoomForRenderer();

    startFlight();
    printSeed();
    // The first ground and field are built, and sent to the GL, before the
    // flight's clock starts: the first frame is then no slower than the others.
    // A quit signal stops the build, and the run ends with no frame drawn.
    updateTerrainMesh();
    updateCactusField();
    batchSend(&gTerr);
    batchSend(&gCacti);
    if (quitSignalled()) askToClose(window);
    double t0 = glfwGetTime();
    g_lastInput = t0;
    clockStart(t0);
    if (timedemo) timedemoStart(timedemoSeconds, t0);
    else seedRandom(t0);
    if (recording() || browserFixedStep()) clockFixStep(t0);

    if (inBrowser()) {   // the browser runs the frames from here on
        settingsChanged();
        browserRunFrames(pageFrame, window);
    }
    if (!windowShouldClose(window)) {
        frame(window);
        startDone();   // the first frame is drawn: a crash from here on is no start's
    }
    while (!windowShouldClose(window)) frame(window);

    saveBegins();   // the recording's last frames too are written before the
    recordFinish(); // quit watchdog may end the process
    saveEnds();
    if (!g_screensaver) printf("\n");
    fflush(stdout);
    if (timedemo) timedemoReport();
    else {
        saveBegins();   // finished before the quit watchdog may end the process
        saveConfig();
        saveEnds();
    }
    closeWindow(window);
    glfwTerminate();
    return 0;
}
