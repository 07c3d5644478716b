// app/keynames_native.cpp -- the layout's key names for the help, as GLFW
// gives them.
#include "app/helpkeys.h"

#include <GLFW/glfw3.h>      // Required for: glfwGetKeyName()

#include "overlay/help.h"    // Required for: helpNameKey()

void learnKeyNames()
{
    // GLFW names only the printable keys and gives nothing for the others,
    // which keep their usual names.
    for (int key = 0; key <= GLFW_KEY_LAST; key++)
        helpNameKey(key, glfwGetKeyName(key, 0));
}
