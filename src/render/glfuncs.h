// render/glfuncs.h -- the GL functions newer than GL 1.1, fetched from the
// current context.
//
// Not every system's GL library exports what came after GL 1.1 (Windows'
// opengl32.dll exports exactly 1.1): those functions are asked of the
// context itself, through GLFW, once one is current. Every system goes this
// one way, so that no build links them by name.
//
//   loadBufferFunctions()  fetches the buffer-object functions (GL 1.5) from
//                          the current context, once; true when all of them
//                          are there. Call it only with a context current
//                          that reports GL 1.5 or later
//
// A file that calls those functions includes this header instead of asking
// glext.h for prototypes: the names below then call through the fetched
// pointers (null until loadBufferFunctions() has found them).
#pragma once
#include <GLFW/glfw3.h>      // Required for: GL types, the PFNGL...PROC pointer types (glext.h)

extern PFNGLGENBUFFERSPROC    glfGenBuffers;
extern PFNGLDELETEBUFFERSPROC glfDeleteBuffers;
extern PFNGLBINDBUFFERPROC    glfBindBuffer;
extern PFNGLBUFFERDATAPROC    glfBufferData;
extern PFNGLBUFFERSUBDATAPROC glfBufferSubData;

#define glGenBuffers    glfGenBuffers
#define glDeleteBuffers glfDeleteBuffers
#define glBindBuffer    glfBindBuffer
#define glBufferData    glfBufferData
#define glBufferSubData glfBufferSubData

bool loadBufferFunctions();
