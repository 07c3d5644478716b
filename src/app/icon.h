// app/icon.h -- the window's icon and its class.
//
// The icon is the one installed for the desktop (data/icons/hicolor), drawn
// from the program's own cactus and ground by scripts/make-icons.sh, which
// also writes its pixels here as kIconPixels48 and kIconPixels64: rows of
// 8-bit RGBA, top row first, non-premultiplied, as GLFW takes them.
//
//   setWindowClassHint()     before the window is made: its X11 WM_CLASS is
//                            "mirazhul", "mirazhul" (kWindowClass), the
//                            StartupWMClass of the desktop entry, so a dock
//                            matches the window to its icon
//   setWindowIcon(window)    gives the window both icon sizes; window
//                            systems without window icons ignore it
#pragma once

struct GLFWwindow;

extern const char* const kWindowClass;
extern const unsigned char kIconPixels48[48 * 48 * 4];
extern const unsigned char kIconPixels64[64 * 64 * 4];

void setWindowClassHint();
void setWindowIcon(GLFWwindow* window);
