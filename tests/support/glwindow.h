// tests/support/glwindow.h -- a hidden window to draw in, and the opening
// view drawn in it as the frame loop draws it; for the drawing tests and the
// benchmarks alike.
//
//   hiddenWindow(w, h, title, shared)
//                          a new hidden GLFW window of w x h (GLFW already
//                          started), its context sharing shared's objects
//                          when shared is given, made current; null when
//                          the window cannot be made (nothing made current)
//   drawOpeningView(w, h)  one frame of the view the flight starts with, at
//                          w x h into the current context: the sky, the
//                          projection, the camera's view and fog, the ground
//                          and the cacti rebuilt where stale and drawn, and
//                          the settings panel (fbWidth and fbHeight set to
//                          w and h); the buffer is left unswapped
#pragma once

struct GLFWwindow;

GLFWwindow* hiddenWindow(int w, int h, const char* title, GLFWwindow* shared = nullptr);
void        drawOpeningView(int w, int h);
