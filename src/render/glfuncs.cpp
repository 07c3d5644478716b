// render/glfuncs.cpp -- the GL functions newer than 1.1 fetched from the context.
#include "render/glfuncs.h"

#include <cstdio>            // Required for: sscanf()
#include <cstring>           // Required for: strcmp(), strlen(), strncmp()

// Holds the pointers behind the newer GL calls, which the header's macros redirect here, so
// glGenBuffers(...) runs through glfGenBuffers. They stay null until the matching loader has run.
// Each loader keeps its first answer, success or failure, for the rest of the process, so that
// first call needs a current context; the version and extension checks ask the context again on
// each call.
PFNGLGENBUFFERSPROC         glfGenBuffers = nullptr;
PFNGLDELETEBUFFERSPROC      glfDeleteBuffers = nullptr;
PFNGLBINDBUFFERPROC         glfBindBuffer = nullptr;
PFNGLBUFFERDATAPROC         glfBufferData = nullptr;
PFNGLBUFFERSUBDATAPROC      glfBufferSubData = nullptr;
PFNGLUNMAPBUFFERPROC        glfUnmapBuffer = nullptr;
PFNGLGETBUFFERPOINTERVPROC  glfGetBufferPointerv = nullptr;
PFNGLDRAWRANGEELEMENTSPROC  glfDrawRangeElements = nullptr;
PFNGLBUFFERSTORAGEPROC      glfBufferStorage = nullptr;
PFNGLMAPBUFFERRANGEPROC     glfMapBufferRange = nullptr;

// Fetches one function into *slot; false when the context has none of that name.
template <typename Pointer>
static bool fetch(Pointer* slot, const char* name)
{
    *slot = reinterpret_cast<Pointer>(glfwGetProcAddress(name));
    return *slot != nullptr;
}

bool glVersionAtLeast(int major, int minor)
{
    const char* version = (const char*)glGetString(GL_VERSION);
    // Both stay 0 when there is no version string or it does not start with a number, so a request
    // for 1.0 or later then fails.
    int hasMajor = 0, hasMinor = 0;
    if (version) sscanf(version, "%d.%d", &hasMajor, &hasMinor);
    return hasMajor > major || (hasMajor == major && hasMinor >= minor);
}

// True when the space-separated list holds name as a whole word.
static bool listHolds(const char* list, const char* name)
{
    size_t n = strlen(name);
    for (const char* p = list; p && *p;) {
        while (*p == ' ') p++;
        const char* end = p;
        while (*end && *end != ' ') end++;
        // Comparing lengths first stops a prefix from matching: GL_ARB_buffer is not found in
        // GL_ARB_buffer_storage.
        if ((size_t)(end - p) == n && strncmp(p, name, n) == 0) return true;
        p = end;
    }
    return false;
}

bool glHasExtension(const char* name)
{
    // Core profiles no longer offer the single extension string, so from 3.0 on the names are read
    // one by one.
    if (!glVersionAtLeast(3, 0))
        return listHolds((const char*)glGetString(GL_EXTENSIONS), name);
    static PFNGLGETSTRINGIPROC getStringi = nullptr;
    if (!getStringi && !fetch(&getStringi, "glGetStringi")) return false;
    GLint n = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &n);
    for (GLint i = 0; i < n; i++) {
        const char* e = (const char*)getStringi(GL_EXTENSIONS, (GLuint)i);
        if (e && strcmp(e, name) == 0) return true;
    }
    return false;
}

bool loadBufferFunctions()
{
    static int loaded = -1;   // -1 not asked yet, 0 missing, 1 all there
    if (loaded < 0) {
        bool all = fetch(&glfGenBuffers, "glGenBuffers");
        // fetch stands left of && so that it still runs after an earlier miss and every pointer
        // gets its slot filled.
        all = fetch(&glfDeleteBuffers, "glDeleteBuffers") && all;
        all = fetch(&glfBindBuffer, "glBindBuffer") && all;
        all = fetch(&glfBufferData, "glBufferData") && all;
        all = fetch(&glfBufferSubData, "glBufferSubData") && all;
        all = fetch(&glfUnmapBuffer, "glUnmapBuffer") && all;
        all = fetch(&glfGetBufferPointerv, "glGetBufferPointerv") && all;
        loaded = all;
    }
    return loaded == 1;
}

bool loadRangeDrawing()
{
    static int loaded = -1;
    // The bool becomes 0 or 1, so a failed fetch is not tried again.
    if (loaded < 0) loaded = fetch(&glfDrawRangeElements, "glDrawRangeElements");
    return loaded == 1;
}

bool loadStorageFunctions()
{
    static int loaded = -1;
    if (loaded < 0) {
        bool all = fetch(&glfBufferStorage, "glBufferStorage");
        // One missing function makes the answer false, even though the other pointer may be set.
        all = fetch(&glfMapBufferRange, "glMapBufferRange") && all;
        loaded = all;
    }
    return loaded == 1;
}
