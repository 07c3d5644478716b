// app/keynames_web.cpp -- the layout's key names for the help in a browser:
// its keyboard layout map, by each key's place (KeyboardEvent.code), where
// the browser offers one; elsewhere the keys keep their usual US names.
// (emscripten's glfwGetKeyName throws.)
#include "app/helpkeys.h"

#include <GLFW/glfw3.h>      // Required for: key codes
#include <string>            // Required for: the codes

#include "overlay/help.h"    // Required for: helpNameKey()
#include "system/browser.h"  // Required for: browserLayoutKeyName()

// The place of a printable key the program acts on, as the browser names
// it; "" for none.
static std::string keyCode(int key)
{
    if (key >= GLFW_KEY_A && key < GLFW_KEY_A + 26) return std::string("Key") + (char)('A' + key - GLFW_KEY_A);
    if (key >= GLFW_KEY_0 && key <= GLFW_KEY_9) return std::string("Digit") + (char)('0' + key - GLFW_KEY_0);
    switch (key) {
    case GLFW_KEY_MINUS:         return "Minus";
    case GLFW_KEY_EQUAL:         return "Equal";
    case GLFW_KEY_LEFT_BRACKET:  return "BracketLeft";
    case GLFW_KEY_RIGHT_BRACKET: return "BracketRight";
    case GLFW_KEY_COMMA:         return "Comma";
    case GLFW_KEY_PERIOD:        return "Period";
    default:                     return "";
    }
}

void learnKeyNames()
{
    for (int key = 0; key <= GLFW_KEY_LAST; key++) {
        std::string code = keyCode(key);
        if (code.empty()) continue;
        std::string name = browserLayoutKeyName(code.c_str());
        helpNameKey(key, name.empty() ? nullptr : name.c_str());
    }
}
