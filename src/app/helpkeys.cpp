// app/helpkeys.cpp -- F1, H and Escape for the help screen; the layout's key
// names it shows are keynames_native.cpp's (keynames_web.cpp's in a browser).
#include "app/helpkeys.h"

#include <GLFW/glfw3.h>      // Required for: key codes

#include "overlay/overlay.h" // Required for: g_showHelp

static bool hEscapeClosed = false;   // the Escape held down closed the help

bool helpKey(int key, int action)
{
    bool press = action == GLFW_PRESS;
    if (key == GLFW_KEY_F1 || key == GLFW_KEY_H) {
        if (press) {
            if (!g_showHelp) learnKeyNames();
            g_showHelp = !g_showHelp;
        }
        return true;
    }
    if (key != GLFW_KEY_ESCAPE) return false;
    if (press) {
        hEscapeClosed = g_showHelp;
        g_showHelp = false;
    }
    return hEscapeClosed;
}
