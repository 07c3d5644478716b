// flight/mouse.h -- looking around with the mouse.
//
// While the right button is held the cursor is captured (GLFW_CURSOR_DISABLED,
// with raw, unaccelerated motion where glfwRawMouseMotionSupported) and each
// pixel of motion turns the camera kMouseLookPerPixel radians: moving right
// turns right (as the right arrow), moving up looks up; the pitch stays
// within the arrow keys' limit. The turn is handed to the camera's next
// update (g_lookYaw, g_lookPitch in flight/flight.h). Releasing the button
// frees the cursor where it was. The wheel and the other buttons do nothing.
// Pressing the right button and every look motion stamp g_lastInput like a
// key; pressing it takes the controls back from the autopilot. Mouse look is
// off while the timedemo flies.
//
//   mouseButtonCB(window, button, action, mods)  the mouse-button callback
//   cursorPosCB(window, x, y)                    the cursor-position callback
//   installMouse(window)                         installs both on the window
//   g_mouseLooking                               the right button is held
#pragma once

struct GLFWwindow;

const float kMouseLookPerPixel = 0.0025f;   // radians of yaw or pitch per pixel

extern bool g_mouseLooking;

void mouseButtonCB(GLFWwindow* window, int button, int action, int mods);
void cursorPosCB(GLFWwindow* window, double x, double y);
void installMouse(GLFWwindow* window);
