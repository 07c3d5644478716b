// app/icon.cpp -- the window icon and the window class.
#include "app/icon.h"

#include <cstddef>           // Required for: size_t
#include <GLFW/glfw3.h>      // Required for: glfwSetWindowIcon(), glfwWindowHintString()
#include <png.h>             // Required for: png_image, the simplified reading API

// The installed PNGs, built in by cmake/embed.cmake.
extern const unsigned char kIconPng16[], kIconPng24[], kIconPng32[], kIconPng48[], kIconPng64[];
extern const size_t kIconPng16Size, kIconPng24Size, kIconPng32Size, kIconPng48Size, kIconPng64Size;

// The built-in sizes: the small ones drawn for their size, the larger ones
// scaled from the drawing.
static const struct { int size; const unsigned char* png; const size_t* bytes; } kIcons[] = {
    {16, kIconPng16, &kIconPng16Size},
    {24, kIconPng24, &kIconPng24Size},
    {32, kIconPng32, &kIconPng32Size},
    {48, kIconPng48, &kIconPng48Size},
    {64, kIconPng64, &kIconPng64Size},
};
static const int kIconCount = sizeof kIcons / sizeof kIcons[0];

const char* const kWindowClass = "mirazhul";

void setWindowClassHint()
{
    glfwWindowHintString(GLFW_X11_CLASS_NAME, kWindowClass);
    glfwWindowHintString(GLFW_X11_INSTANCE_NAME, kWindowClass);
}

bool iconPixels(int size, std::vector<unsigned char>* rgba)
{
    int which = 0;
    while (which < kIconCount && kIcons[which].size != size) which++;
    if (which == kIconCount) return false;
    png_image image = {};
    image.version = PNG_IMAGE_VERSION;
    const unsigned char* png = kIcons[which].png;
    const size_t bytes = *kIcons[which].bytes;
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
    std::vector<unsigned char> pixels[kIconCount];
    GLFWimage images[kIconCount];
    for (int i = 0; i < kIconCount; i++) {
        if (!iconPixels(kIcons[i].size, &pixels[i])) return;
        images[i] = {kIcons[i].size, kIcons[i].size, pixels[i].data()};
    }
    glfwSetWindowIcon(window, kIconCount, images);
}
