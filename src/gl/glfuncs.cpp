// gl/glfuncs.cpp -- the GL functions newer than 1.1 fetched from the context.
#include "gl/glfuncs.h"

#include <cstdio>            // Required for: sscanf()
#include <cstring>           // Required for: strcmp(), strlen(), strncmp()
#include <string>            // Required for: the names under a suffix

// Holds the pointers through which newer GL calls are made, and fills them at run time in groups:
// buffers, range drawing, mapped storage with fences, and off-screen framebuffers. The pointers
// start null, so a group's loader has to run with a current context and return true before its
// calls are used. The buffer, range and storage loaders go through one replaceable lookup and
// remember their answer, while the framebuffer loader asks GLFW afresh on each call. Version and
// extension queries read the current context directly.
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
PFNGLFENCESYNCPROC          glfFenceSync = nullptr;
PFNGLCLIENTWAITSYNCPROC     glfClientWaitSync = nullptr;
PFNGLDELETESYNCPROC         glfDeleteSync = nullptr;
PFNGLGENFRAMEBUFFERSEXTPROC          glfGenFramebuffers = nullptr;
PFNGLBINDFRAMEBUFFEREXTPROC          glfBindFramebuffer = nullptr;
PFNGLDELETEFRAMEBUFFERSEXTPROC       glfDeleteFramebuffers = nullptr;
PFNGLFRAMEBUFFERRENDERBUFFEREXTPROC  glfFramebufferRenderbuffer = nullptr;
PFNGLCHECKFRAMEBUFFERSTATUSEXTPROC   glfCheckFramebufferStatus = nullptr;
PFNGLGENRENDERBUFFERSEXTPROC         glfGenRenderbuffers = nullptr;
PFNGLBINDRENDERBUFFEREXTPROC         glfBindRenderbuffer = nullptr;
PFNGLDELETERENDERBUFFERSEXTPROC      glfDeleteRenderbuffers = nullptr;
PFNGLRENDERBUFFERSTORAGEEXTPROC      glfRenderbufferStorage = nullptr;
PFNGLBLITFRAMEBUFFEREXTPROC          glfBlitFramebuffer = nullptr;
PFNGLCLIPCONTROLPROC                 glfClipControl = nullptr;

static GdProc (*gfLookup)(const char*) = glfwGetProcAddress;   // where the calls are asked for

// Call this before the first buffer, range or storage load: those loaders keep their first answer,
// so a later change of lookup does not refill their pointers.
void gdFetchWith(GdProc (*lookup)(const char*))
{
    gfLookup = lookup;
}

GdProc gdProcAddress(const char* name)
{
    return gfLookup(name);
}

// Fetches one function into *slot; false when the context has none of that name.
template <typename Pointer>
static bool fetch(Pointer* slot, const char* name)
{
    *slot = reinterpret_cast<Pointer>(gdProcAddress(name));
    return *slot != nullptr;
}

bool gdVersionAtLeast(int major, int minor)
{
    const char* version = (const char*)glGetString(GL_VERSION);
    int hasMajor = 0, hasMinor = 0;
    // OpenGL ES names itself first ("OpenGL ES 3.0 (WebGL 2.0 ...)"); its
    // versions count as the desktop versions whose calls they hold, which
    // for the ones asked after here (buffers, ranges, 3.0) they do.
    if (version && strncmp(version, "OpenGL ES ", 10) == 0) version += 10;
    // A missing version string or one that does not parse leaves 0.0, which fails a request for
    // 3.0. "OpenGL ES 3.0 (WebGL 2.0" has its ten-character prefix skipped above and reads as 3
    // and 0.
    if (version) sscanf(version, "%d.%d", &hasMajor, &hasMinor);
    // The minor number counts only when the majors are equal: 4.1 satisfies a request for 3.3,
    // while 2.1 fails one for 3.0.
    return hasMajor > major || (hasMajor == major && hasMinor >= minor);
}

// True when the space-separated list holds name as a whole word.
static bool listHolds(const char* list, const char* name)
{
    size_t n = strlen(name);
    // A null or empty list skips the loop and gives false.
    for (const char* p = list; p && *p;) {
        while (*p == ' ') p++;
        const char* end = p;
        while (*end && *end != ' ') end++;
        // Comparing lengths first keeps a name from matching the front of a longer one: looking
        // for "GL_A" in "GL_AB GL_A", the first word has 5 characters against 4 and is passed
        // over, and the second matches.
        if ((size_t)(end - p) == n && strncmp(p, name, n) == 0) return true;
        p = end;
    }
    return false;
}

bool gdHasExtension(const char* name)
{
    // Contexts below 3.0 give their extensions as one string. From 3.0 on they are read one by one
    // by index, since a core profile no longer accepts GL_EXTENSIONS in glGetString.
    if (!gdVersionAtLeast(3, 0))
        return listHolds((const char*)glGetString(GL_EXTENSIONS), name);
    static PFNGLGETSTRINGIPROC getStringi = nullptr;
    // The pointer is kept once found. A failed fetch leaves it null, so the next query tries
    // again.
    if (!getStringi && !fetch(&getStringi, "glGetStringi")) return false;
    // Stays 0 if the query below writes nothing, so the loop is then skipped and the answer is
    // false.
    GLint n = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &n);
    for (GLint i = 0; i < n; i++) {
        const char* e = (const char*)getStringi(GL_EXTENSIONS, (GLuint)i);
        if (e && strcmp(e, name) == 0) return true;
    }
    return false;
}

bool gdLoadBufferFunctions()
{
    static int loaded = -1;   // -1 not asked yet, 0 missing, 1 all there
    if (loaded < 0) {
        bool all = fetch(&glfGenBuffers, "glGenBuffers");
        // The fetch stands left of && so that it runs even after an earlier one failed. Written
        // the other way round, one missing call would leave the later pointers unfetched.
        all = fetch(&glfDeleteBuffers, "glDeleteBuffers") && all;
        all = fetch(&glfBindBuffer, "glBindBuffer") && all;
        all = fetch(&glfBufferData, "glBufferData") && all;
        all = fetch(&glfBufferSubData, "glBufferSubData") && all;
        loaded = all;
    }
    return loaded == 1;
}

bool gdLoadRangeDrawing()
{
    static int loaded = -1;
    // The bool becomes 0 or 1, so either answer ends the asking; a failure is remembered as well
    // as a success.
    if (loaded < 0) loaded = fetch(&glfDrawRangeElements, "glDrawRangeElements");
    return loaded == 1;
}

bool gdLoadStorageFunctions()
{
    static int loaded = -1;
    if (loaded < 0) {
        // Mapping, which OpenGL ES 3.0 and WebGL 2 draw without (WebGL has
        // no glUnmapBuffer): asked for here, never with the buffers themselves.
        bool all = fetch(&glfBufferStorage, "glBufferStorage");
        all = fetch(&glfMapBufferRange, "glMapBufferRange") && all;
        all = fetch(&glfUnmapBuffer, "glUnmapBuffer") && all;
        all = fetch(&glfGetBufferPointerv, "glGetBufferPointerv") && all;
        all = fetch(&glfFenceSync, "glFenceSync") && all;
        all = fetch(&glfClientWaitSync, "glClientWaitSync") && all;
        all = fetch(&glfDeleteSync, "glDeleteSync") && all;
        // One missing call makes the whole group unavailable, though the pointers that were found
        // stay set. Callers must go by the returned answer and not by a single pointer.
        loaded = all;
    }
    return loaded == 1;
}

// Loads the off-screen calls under one suffix ("" or "EXT"); false when one
// is missing.
static bool loadFramebufferCalls(const std::string& suffix)
{
    // The joined name is a temporary string that lives until the lookup returns, so its c_str() is
    // valid for the call. With "EXT", "glGenFramebuffers" is asked for as "glGenFramebuffersEXT".
    auto get = [&](const char* name) { return glfwGetProcAddress((name + suffix).c_str()); };
    glfGenFramebuffers = (PFNGLGENFRAMEBUFFERSEXTPROC)get("glGenFramebuffers");
    glfBindFramebuffer = (PFNGLBINDFRAMEBUFFEREXTPROC)get("glBindFramebuffer");
    glfDeleteFramebuffers = (PFNGLDELETEFRAMEBUFFERSEXTPROC)get("glDeleteFramebuffers");
    glfFramebufferRenderbuffer = (PFNGLFRAMEBUFFERRENDERBUFFEREXTPROC)get("glFramebufferRenderbuffer");
    glfCheckFramebufferStatus = (PFNGLCHECKFRAMEBUFFERSTATUSEXTPROC)get("glCheckFramebufferStatus");
    glfGenRenderbuffers = (PFNGLGENRENDERBUFFERSEXTPROC)get("glGenRenderbuffers");
    glfBindRenderbuffer = (PFNGLBINDRENDERBUFFEREXTPROC)get("glBindRenderbuffer");
    glfDeleteRenderbuffers = (PFNGLDELETERENDERBUFFERSEXTPROC)get("glDeleteRenderbuffers");
    glfRenderbufferStorage = (PFNGLRENDERBUFFERSTORAGEEXTPROC)get("glRenderbufferStorage");
    glfBlitFramebuffer = (PFNGLBLITFRAMEBUFFEREXTPROC)get("glBlitFramebuffer");
    // The pointers are tested together after all ten are assigned, so a second pass under another
    // suffix replaces the whole set and never mixes the two families.
    return glfGenFramebuffers && glfBindFramebuffer && glfDeleteFramebuffers &&
           glfFramebufferRenderbuffer && glfCheckFramebufferStatus && glfGenRenderbuffers &&
           glfBindRenderbuffer && glfDeleteRenderbuffers && glfRenderbufferStorage && glfBlitFramebuffer;
}

bool gdLoadFramebufferCalls()
{
    // Set apart from the framebuffer result: clip control may be absent while this function still
    // returns true. The extension is checked first because a lookup can return a non-null address
    // for a call the context does not support.
    glfClipControl = glfwExtensionSupported("GL_ARB_clip_control")
                         ? (PFNGLCLIPCONTROLPROC)glfwGetProcAddress("glClipControl")
                         : nullptr;
    if (glfwExtensionSupported("GL_ARB_framebuffer_object") && loadFramebufferCalls("")) return true;
    // The EXT route needs two extensions, since the blit call comes from a separate one from the
    // framebuffer objects.
    return glfwExtensionSupported("GL_EXT_framebuffer_object") &&
           glfwExtensionSupported("GL_EXT_framebuffer_blit") && loadFramebufferCalls("EXT");
}

bool gdClipControlOffered()
{
    // Gives false until gdLoadFramebufferCalls() has run, since only that fills the pointer.
    return glfClipControl != nullptr;
}
