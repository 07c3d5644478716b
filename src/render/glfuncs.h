// render/glfuncs.h -- the GL functions newer than GL 1.1, fetched from the
// current context.
//
// Not every system's GL library exports what came after GL 1.1 (Windows'
// opengl32.dll exports exactly 1.1): those functions are asked of the
// context itself, through GLFW, once one is current. Every system goes this
// one way, so that no build links them by name.
//
//   glVersionAtLeast(major, minor)  the current context reports that GL
//                          version or a later one
//   glHasExtension(name)   the current context lists the GL extension name
//                          (through glGetStringi on GL 3.0 and later, else
//                          in its one string of extensions)
//   loadBufferFunctions()  fetches the buffer-object functions (GL 1.5) from
//                          the current context, once; true when all of them
//                          are there. Call it only with a context current
//                          that reports GL 1.5 or later
//   loadRangeDrawing()     fetches glDrawRangeElements (GL 1.2), once; true
//                          when it is there. Call it only with a context
//                          current that reports GL 1.2 or later
//   loadStorageFunctions() fetches glBufferStorage (GL 4.4, or
//                          ARB_buffer_storage) and glMapBufferRange (GL 3.0),
//                          once; true when both are there. Call it only with
//                          a context current that has them
//
// A file that calls those functions includes this header instead of asking
// glext.h for prototypes: the names below then call through the fetched
// pointers (null until their loader has found them).
#pragma once
#include <GLFW/glfw3.h>      // Required for: GL types, the PFNGL...PROC pointer types (glext.h)

extern PFNGLGENBUFFERSPROC         glfGenBuffers;
extern PFNGLDELETEBUFFERSPROC      glfDeleteBuffers;
extern PFNGLBINDBUFFERPROC         glfBindBuffer;
extern PFNGLBUFFERDATAPROC         glfBufferData;
extern PFNGLBUFFERSUBDATAPROC      glfBufferSubData;
extern PFNGLUNMAPBUFFERPROC        glfUnmapBuffer;
extern PFNGLGETBUFFERPOINTERVPROC  glfGetBufferPointerv;
extern PFNGLDRAWRANGEELEMENTSPROC  glfDrawRangeElements;
extern PFNGLBUFFERSTORAGEPROC      glfBufferStorage;
extern PFNGLMAPBUFFERRANGEPROC     glfMapBufferRange;

#define glGenBuffers         glfGenBuffers
#define glDeleteBuffers      glfDeleteBuffers
#define glBindBuffer         glfBindBuffer
#define glBufferData         glfBufferData
#define glBufferSubData      glfBufferSubData
#define glUnmapBuffer        glfUnmapBuffer
#define glGetBufferPointerv  glfGetBufferPointerv
#define glDrawRangeElements  glfDrawRangeElements
#define glBufferStorage      glfBufferStorage
#define glMapBufferRange     glfMapBufferRange

bool glVersionAtLeast(int major, int minor);
bool glHasExtension(const char* name);
bool loadBufferFunctions();
bool loadRangeDrawing();
bool loadStorageFunctions();
