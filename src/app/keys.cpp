// app/keys.cpp -- the keyboard commands (stub, being written).
#include "app/keys.h"
#include <GLFW/glfw3.h>
#include "app/lifecycle.h"
unsigned char g_showAlt = 0;
void keyCB(GLFWwindow* window, int key, int, int action, int)
{
    if (action != GLFW_PRESS && action != GLFW_REPEAT) return;
    g_lastInput = glfwGetTime();
    if (key == GLFW_KEY_ESCAPE) glfwSetWindowShouldClose(window, GLFW_TRUE);
}
