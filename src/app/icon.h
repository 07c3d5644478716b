// app/icon.h -- the window's icon and its class.
//
// The icon is the one installed for the desktop (data/icons/hicolor), drawn
// from the program's own cactus and ground by scripts/make-icons.sh. Its 16,
// 24 and 32 pixel PNGs (drawn for their size) and its 48 and 64 pixel ones
// are built into the program as they are (cmake/embed.cmake) and decoded
// when the window is made; the window system picks the size it shows.
//
//   setWindowClassHint()     before the window is made: its X11 WM_CLASS is
//                            "mirazhul", "mirazhul" (kWindowClass), the
//                            StartupWMClass of the desktop entry, so a dock
//                            matches the window to its icon
//   iconPixels(size, &rgba)  the icon of that size (16, 24, 32, 48 or 64) as rows of
//                            8-bit RGBA, top row first, non-premultiplied, as
//                            GLFW takes them; false for another size or a PNG
//                            that cannot be read
//   setWindowIcon(window)    gives the window every icon size; window
//                            systems without window icons ignore it
#pragma once
#include <vector>            // Required for: the pixels

struct GLFWwindow;

extern const char* const kWindowClass;

void setWindowClassHint();
bool iconPixels(int size, std::vector<unsigned char>* rgba);
void setWindowIcon(GLFWwindow* window);
