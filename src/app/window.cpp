// app/window.cpp -- the program's own GLFW window, or the host's.
#include "app/window.h"

#include <cmath>             // Required for: lroundf()
#include <cstdio>            // Required for: fprintf()
#include <cstdlib>           // Required for: getenv()
#include <cstring>           // Required for: strcmp(), strncmp()
#include <string>            // Required for: the reason a core context cannot be had
#include <GLFW/glfw3.h>      // Required for: the window, its context and events

#include "app/glfwerror.h"      // Required for: printGlfwError()
#include "app/fullscreen.h"     // Required for: watchWindowPlacement()
#include "app/icon.h"           // Required for: setWindowClassHint(), setWindowIcon()
#include "gl/door.h"            // Required for: gdViewport(), gdUseShader()
#include "app/keys.h"           // Required for: keyCB()
#include "app/lifecycle.h"      // Required for: fbSizeCB()
#include "app/monitor.h"        // Required for: the monitors full screen fills
#include "app/screensaver.h"    // Required for: installScreensaverInput()
#include "flight/autopilot.h"   // Required for: g_autopilot
#include "flight/mouse.h"       // Required for: installMouse()
#include "state/runstate.h"     // Required for: g_fullscreen, g_winW, g_winH, g_screensaver
#include "system/hostwindow.h"  // Required for: the host's X11 window
#include "overlay/oneline.h"    // Required for: escapeControls()

bool g_hostWindow = false;

static unsigned long hwId = 0;                 // 0: the root window
static bool          hwAsked = false;          // the host's window was asked to close
static int           hwViewW = 0, hwViewH = 0; // the viewport set last
enum Drawing { kAuto, kFixed, kShader, kCore };
static Drawing       wnDrawing = kAuto;        // as --gl= named it
static bool          wnDrawingNamed = false;   // --gl= was given
static bool          wnCore = false;           // --gl=core: a GL 3.2 core context, the shader path
static const char*   wnInUse = "fixed";        // the drawing the door was turned to

// A window id as hosts write it: decimal digits, or 0x and hex digits;
// 32 bits at most, and not 0. False for anything else.
static bool parseWindowId(const char* text, unsigned long* id)
{
    unsigned base = 10;
    if (text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) { base = 16; text += 2; }
    if (*text == '\0') return false;
    unsigned long long v = 0;
    for (const char* c = text; *c; c++) {
        unsigned d;
        if (*c >= '0' && *c <= '9') d = (unsigned)(*c - '0');
        else if (base == 16 && *c >= 'a' && *c <= 'f') d = (unsigned)(*c - 'a' + 10);
        else if (base == 16 && *c >= 'A' && *c <= 'F') d = (unsigned)(*c - 'A' + 10);
        else return false;
        v = v * base + d;
        if (v > 0xffffffffull) return false;
    }
    if (v == 0) return false;
    *id = (unsigned long)v;
    return true;
}

// The run becomes a screensaver in the host's window.
static void useHostWindow(unsigned long id)
{
    g_hostWindow = true;
    hwId = id;
    g_screensaver = true;
    g_autopilot = true;
}

int hostWindowArg(const char* arg, const char* next)
{
    static const char kId[] = "--window-id=";
    unsigned long id = 0;
    int used = 1;
    if (strcmp(arg, "--root") == 0 || strcmp(arg, "-root") == 0) {
        // A malformed XSCREENSAVER_WINDOW is no window: the root it is.
        const char* given = getenv("XSCREENSAVER_WINDOW");
        if (!given || !parseWindowId(given, &id)) id = 0;
    } else if (strncmp(arg, kId, sizeof kId - 1) == 0) {
        if (!parseWindowId(arg + sizeof kId - 1, &id)) return 0;
    } else if (strcmp(arg, "--window-id") == 0 || strcmp(arg, "-window-id") == 0) {
        // xscreensaver's settings dialog gives the id as the next argument.
        if (!next || !parseWindowId(next, &id)) return 0;
        used = 2;
    } else {
        return 0;
    }
    useHostWindow(id);
    return used;
}

// The window moved to a monitor of another pixel density.
static void contentScaleCB(GLFWwindow*, float xscale, float) { g_contentScale = xscale; }

bool glDoorArg(const char* arg)
{
    static const struct { const char* name; Drawing drawing; } kNames[] = {
        {"auto", kAuto}, {"fixed", kFixed}, {"shader", kShader}, {"core", kCore}};
    if (strncmp(arg, "--gl=", 5) != 0) return false;
    for (const auto& n : kNames)
        if (strcmp(arg + 5, n.name) == 0) {
            wnDrawing = n.drawing;
            wnDrawingNamed = true;
            return true;
        }
    return false;
}

// The drawing --gl= named, else MIRAZHUL_GL, else the default.
static void settleDrawing()
{
    if (!wnDrawingNamed) {
        const char* given = getenv("MIRAZHUL_GL");
        wnDrawing = kAuto;
        if (given && *given) {
            std::string arg = std::string("--gl=") + given;
            if (!glDoorArg(arg.c_str())) {
                fprintf(stderr, "mirazhul: MIRAZHUL_GL names no drawing (auto, fixed, shader, core): %s\n",
                        escapeControls(given).c_str());
                wnDrawing = kAuto;
            }
            wnDrawingNamed = false;
        }
    }
    wnCore = wnDrawing == kCore;
}

const char* drawingInUse() { return wnInUse; }

// With the context current: the door turned to the drawing chosen; false
// after one line on standard error where --gl=shader cannot be had.
static bool turnTheDoor()
{
    std::string reason;
    if (wnDrawing == kShader) {
        if (!gdUseCoverage(&reason)) {
            fprintf(stderr, "cannot draw through the shader path: %s\n", escapeControls(reason).c_str());
            return false;
        }
        wnInUse = "shader";
        g_drawing = "SHADER";
    } else if (wnDrawing == kAuto && gdSoftwareRenderer() && gdUseCoverage(&reason)) {
        wnInUse = "shader";
        g_drawing = "SHADER";
    }
    return true;
}

// The one line of a core context that cannot be had.
static void refuseCore(const std::string& reason)
{
    fprintf(stderr, "cannot open a GL 3.2 core context: %s\n", escapeControls(reason).c_str());
}

// What GLFW last said went wrong, or that it said nothing.
static std::string glfwReason()
{
    const char* description = nullptr;
    glfwGetError(&description);
    return description ? description : "the window system gave no reason";
}

// The program's own window: made, its context current, its callbacks set.
// On a dense screen the window is as many times larger as the monitor's
// content scale (GLFW scales the windowed size), and so is the windowed
// place a full-screen start returns to.
static GLFWwindow* openOwnWindow(bool fullscreen)
{
    setWindowClassHint();
    glfwWindowHint(GLFW_ALPHA_BITS, 0);   // an opaque window: no alpha for a compositor to honour
    if (wnCore) {
        glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
        glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 2);
        glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
        glfwWindowHint(GLFW_OPENGL_FORWARD_COMPAT, GLFW_TRUE);
    }
    GLFWwindow* window;
    if (fullscreen) {
        // The screensaver covers every monitor; --fullscreen fills the primary one.
        ScreenArea area;
        bool found = g_screensaver ? allMonitorsArea(&area) : monitorUnderWindow(nullptr, &area);
        window = found ? createAreaWindow(area) : nullptr;
        g_fullscreen = 1;
        float xscale = 1.0f, yscale = 1.0f;
        if (GLFWmonitor* primary = glfwGetPrimaryMonitor())
            glfwGetMonitorContentScale(primary, &xscale, &yscale);
        if (xscale > 1.0f && yscale > 1.0f) {
            g_winW = (int)lroundf((float)g_winW * xscale);
            g_winH = (int)lroundf((float)g_winH * yscale);
        }
    } else {
        glfwWindowHint(GLFW_SCALE_TO_MONITOR, GLFW_TRUE);
        window = glfwCreateWindow(g_winW, g_winH, "mirazhul", nullptr, nullptr);
        if (window) glfwGetWindowSize(window, &g_winW, &g_winH);
    }
    if (!window && wnCore) {
        refuseCore(glfwReason());
        return nullptr;
    }
    if (!window) {
        fprintf(stderr, "window creation failed\n");
        printGlfwError();
        return nullptr;
    }
    setWindowIcon(window);
    float yscale = 1.0f;
    glfwGetWindowContentScale(window, &g_contentScale, &yscale);
    glfwSetWindowContentScaleCallback(window, contentScaleCB);
    glfwMakeContextCurrent(window);
    std::string reason;
    if (wnCore && !gdUseShader(&reason)) {
        refuseCore(reason);
        glfwDestroyWindow(window);
        return nullptr;
    }
    if (wnCore) wnInUse = "core", g_drawing = "CORE";
    else if (!turnTheDoor()) {
        glfwDestroyWindow(window);
        return nullptr;
    }
    glfwSwapInterval(1);
    glfwSetKeyCallback(window, keyCB);
    glfwSetFramebufferSizeCallback(window, fbSizeCB);
    installMouse(window);
    watchWindowPlacement(window);
    if (g_screensaver) installScreensaverInput(window);
    return window;
}

bool openWindow(bool fullscreen, GLFWwindow** window)
{
    *window = nullptr;
    settleDrawing();
    if (g_hostWindow) {
        char reason[256];
        if (wnCore) hostWindowAskCore();
        if (!hostWindowOpen(hwId, reason)) {
            if (hostWindowNoCore()) refuseCore(reason);
            else fprintf(stderr, "mirazhul: %s\n", reason);
            glfwTerminate();
            return false;
        }
        std::string why;
        if (wnCore) gdFetchWith(hostWindowProcAddress);
        if (wnCore && !gdUseShader(&why)) {
            refuseCore(why);
            hostWindowClose();
            glfwTerminate();
            return false;
        }
        if (wnCore) wnInUse = "core", g_drawing = "CORE";
        else {
            if (wnDrawing != kFixed) gdFetchWith(hostWindowProcAddress);
            if (!turnTheDoor()) {
                hostWindowClose();
                glfwTerminate();
                return false;
            }
        }
        hostWindowSize(&hwViewW, &hwViewH);
        return true;
    }
    *window = openOwnWindow(fullscreen);
    if (!*window) glfwTerminate();
    return *window != nullptr;
}

bool windowShouldClose(GLFWwindow* window)
{
    if (window) return glfwWindowShouldClose(window);
    return hwAsked || hostWindowGone();
}

void windowFramebufferSize(GLFWwindow* window, int* w, int* h)
{
    if (window) {
        glfwGetFramebufferSize(window, w, h);
        return;
    }
    hostWindowSize(w, h);
    if (*w != hwViewW || *h != hwViewH) {   // the host resized it
        hwViewW = *w;
        hwViewH = *h;
        gdViewport(0, 0, *w, *h);
    }
}

void showFrame(GLFWwindow* window)
{
    if (window) {
        glfwSwapBuffers(window);
        glfwPollEvents();
        return;
    }
    hostWindowShow();
}

void askToClose(GLFWwindow* window)
{
    if (window) glfwSetWindowShouldClose(window, GLFW_TRUE);
    else hwAsked = true;
}

void closeWindow(GLFWwindow* window)
{
    if (window) glfwDestroyWindow(window);
    else hostWindowClose();
}
