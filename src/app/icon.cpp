// app/icon.cpp -- the window icon and the window class.
#include "app/icon.h"

#include <cstddef>           // Required for: size_t
#include <GLFW/glfw3.h>      // Required for: glfwSetWindowIcon(), glfwWindowHintString()
#include <png.h>             // Required for: png_image, the simplified reading API

// The installed PNGs, built in by cmake/embed.cmake.
extern const unsigned char kIconPng48[], kIconPng64[];
extern const size_t kIconPng48Size, kIconPng64Size;

const char* const kWindowClass = "mirazhul";

void setWindowClassHint()
{
    glfwWindowHintString(GLFW_X11_CLASS_NAME, kWindowClass);
    glfwWindowHintString(GLFW_X11_INSTANCE_NAME, kWindowClass);
}

bool iconPixels(int size, std::vector<unsigned char>* rgba)
{
    if (size != 48 && size != 64) return false;
    png_image image = {};
    image.version = PNG_IMAGE_VERSION;
    const unsigned char* png = size == 48 ? kIconPng48 : kIconPng64;
    const size_t bytes = size == 48 ? kIconPng48Size : kIconPng64Size;
    if (!png_image_begin_read_from_memory(&image, png, bytes)) return false;
    image.format = PNG_FORMAT_RGBA;
    if ((int)image.width != size || (int)image.height != size) {
        png_image_free(&image);
        return false;
    }
    rgba->assign(PNG_IMAGE_SIZE(image), 0);
    return png_image_finish_read(&image, nullptr, rgba->data(), 0, nullptr) != 0;
}

void setWindowIcon(GLFWwindow* window)
{
    std::vector<unsigned char> small, large;
    if (!iconPixels(48, &small) || !iconPixels(64, &large)) return;
    GLFWimage images[2] = {
        {48, 48, small.data()},
        {64, 64, large.data()},
    };
    glfwSetWindowIcon(window, 2, images);
}
