// app/glfwerror.cpp -- GLFW's last error description, kept for start-up failures.
#include "app/glfwerror.h"

#include <cstdio>            // Required for: fprintf(), snprintf()
#include <GLFW/glfw3.h>      // Required for: glfwSetErrorCallback()

#include "overlay/oneline.h" // Required for: escapeControls()

// The last description; GLFW's own lines are far shorter.
static char geLast[1024];

// Keeps the description, cut to the buffer; nothing is printed here.
static void onGlfwError(int, const char* description)
{
    snprintf(geLast, sizeof geLast, "%s", description ? description : "");
}

void keepGlfwErrors()
{
    glfwSetErrorCallback(onGlfwError);
}

void printGlfwError()
{
    if (!geLast[0]) return;
    fprintf(stderr, "%s\n", escapeControls(geLast).c_str());
}
