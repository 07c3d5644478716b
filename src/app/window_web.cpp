// app/window_web.cpp -- in a browser the window is the page's canvas: made
// by emscripten's GLFW on a WebGL 2 context, drawn through the door's
// shader path (WebGL 2 has no fixed-function GL, and the door picks its
// #version 300 es shaders there), sized by the page, and never a
// screensaver host's. A page does not quit: Escape never closes it; a
// run that ends by itself (the timedemo) asks to close, and main's page
// frame ends the frames there.
#include "app/window.h"

#include <cstdio>            // Required for: fprintf()
#include <cstring>           // Required for: strcmp()
#include <string>            // Required for: the reason the shader path cannot be had
#include <GLFW/glfw3.h>      // Required for: the canvas's window, its context and events

#include "app/glfwerror.h"      // Required for: printGlfwError()
#include "app/keys.h"           // Required for: keyCB()
#include "app/lifecycle.h"      // Required for: fbSizeCB()
#include "flight/mouse.h"       // Required for: installMouse()
#include "overlay/help.h"       // Required for: helpEscapeDoes()
#include "gl/door.h"            // Required for: gdUseShader()
#include "state/runstate.h"     // Required for: g_winW, g_winH
#include "system/browser.h"     // Required for: browserCanvasSize()

bool g_hostWindow = false;

static bool wnAsked = false;   // the run asked to end

int hostWindowArg(const char*, const char*) { return 0; }

// The shader path is the page's only one.
bool glDoorArg(const char* arg) { return strcmp(arg, "--gl=core") == 0; }

bool openWindow(bool, GLFWwindow** window)
{
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    int w = 0, h = 0;
    browserCanvasSize(&w, &h);
    if (w > 0 && h > 0) {
        g_winW = w;
        g_winH = h;
    }
    *window = glfwCreateWindow(g_winW, g_winH, "mirazhul", nullptr, nullptr);
    if (!*window) {
        fprintf(stderr, "window creation failed\n");
        printGlfwError();
        glfwTerminate();
        return false;
    }
    glfwMakeContextCurrent(*window);
    std::string reason;
    if (!gdUseShader(&reason)) {
        fprintf(stderr, "cannot draw on this browser's WebGL 2: %s\n", reason.c_str());
        glfwTerminate();
        return false;
    }
    glfwSetKeyCallback(*window, keyCB);
    glfwSetFramebufferSizeCallback(*window, fbSizeCB);
    installMouse(*window);
    helpEscapeDoes("LEAVE FULL SCREEN");   // the browser's own Escape, as the page cannot quit
    return true;
}

bool windowShouldClose(GLFWwindow*) { return wnAsked; }

void windowFramebufferSize(GLFWwindow* window, int* w, int* h)
{
    browserCanvasSize(w, h);
    if (*w <= 0 || *h <= 0) glfwGetFramebufferSize(window, w, h);
}

// The browser shows the frame when the frame function returns; the events
// came as they happened.
void showFrame(GLFWwindow*) {}

void askToClose(GLFWwindow*) { wnAsked = true; }

void closeWindow(GLFWwindow*) {}
