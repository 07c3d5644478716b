// app/icon.cpp -- the window icon and the window class.
#include "app/icon.h"

#include <GLFW/glfw3.h>      // Required for: glfwSetWindowIcon(), glfwWindowHintString()

const char* const kWindowClass = "mirazhul";

void setWindowClassHint()
{
    glfwWindowHintString(GLFW_X11_CLASS_NAME, kWindowClass);
    glfwWindowHintString(GLFW_X11_INSTANCE_NAME, kWindowClass);
}

void setWindowIcon(GLFWwindow* window)
{
    GLFWimage images[2] = {
        {48, 48, const_cast<unsigned char*>(kIconPixels48)},
        {64, 64, const_cast<unsigned char*>(kIconPixels64)},
    };
    glfwSetWindowIcon(window, 2, images);
}
