// gl/glfuncs.h -- the GL functions newer than GL 1.1, fetched from the
// current context: the door's own, behind gl/door.h.
//
// Not every system's GL library exports what came after GL 1.1 (Windows'
// opengl32.dll exports exactly 1.1): those functions are asked of the
// context itself, through GLFW, once one is current. Every system goes this
// one way, so that no build links them by name.
//
//   gdVersionAtLeast(major, minor)  the current context reports that GL
//                          version or a later one
//   gdHasExtension(name)   the current context lists the GL extension name
//                          (through glGetStringi on GL 3.0 and later, else
//                          in its one string of extensions)
//   gdLoadBufferFunctions()  fetches the buffer-object functions (GL 1.5) from
//                          the current context, once; true when all of them
//                          are there. Call it only with a context current
//                          that reports GL 1.5 or later
//   gdLoadRangeDrawing()   fetches glDrawRangeElements (GL 1.2), once; true
//                          when it is there. Call it only with a context
//                          current that reports GL 1.2 or later
//   gdLoadStorageFunctions() fetches glBufferStorage (GL 4.4, or
//                          ARB_buffer_storage), glMapBufferRange (GL 3.0) and
//                          the fences (GL 3.2, or ARB_sync), once; true when
//                          all are there. Call it only with
//                          a context current that has them
//
//   gdProcAddress(name)    the function of that name for the current
//                          context, through GLFW unless gdFetchWith named
//                          another way
//
// The loaders are declared in gl/door.h. A file of the door that calls those functions
// includes this header instead of asking glext.h for prototypes: the names
// below then call through the fetched pointers (null until their loader has
// found them). Nothing outside the door includes it.
#pragma once
#include <GLFW/glfw3.h>      // Required for: GL types, the PFNGL...PROC pointer types (glext.h)

#include "gl/door.h"         // Required for: the loaders' declarations

GdProc gdProcAddress(const char* name);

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
extern PFNGLFENCESYNCPROC          glfFenceSync;
extern PFNGLCLIENTWAITSYNCPROC     glfClientWaitSync;
extern PFNGLDELETESYNCPROC         glfDeleteSync;

// The off-screen calls (gdLoadFramebufferCalls), under either suffix: the
// extension's and the core names take the same arguments.
extern PFNGLGENFRAMEBUFFERSEXTPROC          glfGenFramebuffers;
extern PFNGLBINDFRAMEBUFFEREXTPROC          glfBindFramebuffer;
extern PFNGLDELETEFRAMEBUFFERSEXTPROC       glfDeleteFramebuffers;
extern PFNGLFRAMEBUFFERRENDERBUFFEREXTPROC  glfFramebufferRenderbuffer;
extern PFNGLCHECKFRAMEBUFFERSTATUSEXTPROC   glfCheckFramebufferStatus;
extern PFNGLGENRENDERBUFFERSEXTPROC         glfGenRenderbuffers;
extern PFNGLBINDRENDERBUFFEREXTPROC         glfBindRenderbuffer;
extern PFNGLDELETERENDERBUFFERSEXTPROC      glfDeleteRenderbuffers;
extern PFNGLRENDERBUFFERSTORAGEEXTPROC      glfRenderbufferStorage;
extern PFNGLBLITFRAMEBUFFEREXTPROC          glfBlitFramebuffer;
extern PFNGLCLIPCONTROLPROC                 glfClipControl;   // null without GL_ARB_clip_control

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
#define glFenceSync          glfFenceSync
#define glClientWaitSync     glfClientWaitSync
#define glDeleteSync         glfDeleteSync
