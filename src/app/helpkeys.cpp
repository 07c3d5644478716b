// app/helpkeys.cpp -- F1, H and Escape for the help screen, and the layout's
// key names it shows.
#include "app/helpkeys.h"

#include <GLFW/glfw3.h>      // Required for: key codes, glfwGetKeyName()

#include "overlay/help.h"    // Required for: helpNameKey()
#include "overlay/overlay.h" // Required for: g_showHelp

static bool hEscapeClosed = false;   // the Escape held down closed the help

void learnKeyNames()
{
    // GLFW names only the printable keys and gives nothing for the others,
    // which keep their usual names.
    for (int key = 0; key <= GLFW_KEY_LAST; key++)
        helpNameKey(key, glfwGetKeyName(key, 0));
}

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
