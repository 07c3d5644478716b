// app/icon_web.cpp -- in a browser the page's favicon is the icon, and a
// canvas has neither an icon nor a window class.
#include "app/icon.h"

const char* const kWindowClass = "mirazhul";

void setWindowClassHint() {}

bool iconPixels(int, std::vector<unsigned char>*) { return false; }

void setWindowIcon(GLFWwindow*) {}
