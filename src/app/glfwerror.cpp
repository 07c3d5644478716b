// app/glfwerror.cpp -- GLFW's last error description, kept for start-up failures.
#include "app/glfwerror.h"

#include <cstdio>            // Required for: fputc(), fprintf(), snprintf()
#include <GLFW/glfw3.h>      // Required for: glfwSetErrorCallback()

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
    for (const char* c = geLast; *c; c++) {
        unsigned char u = (unsigned char)*c;
        if (u == '\n')                 fputs("\\n", stderr);
        else if (u == '\t')            fputs("\\t", stderr);
        else if (u < 0x20 || u == 0x7f) fprintf(stderr, "\\x%02x", u);
        else                           fputc(u, stderr);
    }
    fputc('\n', stderr);
}
