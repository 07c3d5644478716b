// render/glfuncs.cpp -- the buffer-object functions fetched from the context.
#include "render/glfuncs.h"

PFNGLGENBUFFERSPROC    glfGenBuffers = nullptr;
PFNGLDELETEBUFFERSPROC glfDeleteBuffers = nullptr;
PFNGLBINDBUFFERPROC    glfBindBuffer = nullptr;
PFNGLBUFFERDATAPROC    glfBufferData = nullptr;
PFNGLBUFFERSUBDATAPROC glfBufferSubData = nullptr;

// Fetches one function into *slot; false when the context has none of that name.
template <typename Pointer>
static bool fetch(Pointer* slot, const char* name)
{
    *slot = reinterpret_cast<Pointer>(glfwGetProcAddress(name));
    return *slot != nullptr;
}

bool loadBufferFunctions()
{
    static int loaded = -1;   // -1 not asked yet, 0 missing, 1 all there
    if (loaded < 0) {
        bool all = fetch(&glfGenBuffers, "glGenBuffers");
        all = fetch(&glfDeleteBuffers, "glDeleteBuffers") && all;
        all = fetch(&glfBindBuffer, "glBindBuffer") && all;
        all = fetch(&glfBufferData, "glBufferData") && all;
        all = fetch(&glfBufferSubData, "glBufferSubData") && all;
        loaded = all;
    }
    return loaded == 1;
}
