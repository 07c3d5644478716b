// gl/door.h -- what a frame asks of the GL, behind one door.
//
// Everything the program draws goes through the calls below, never to the
// GL by itself: the two matrix stacks (projection, modelview) and their
// matrices, linear fog, clearing, the fixed state a frame draws under
// (depth test, blending, line smoothing, line width, colour mask), a line
// batch drawn from its arrays or buffer objects (whole, or a range of its
// indices at a time), immediate lines, line loops, line strips and quads
// with their colours, reading the picture back, and the off-screen
// framebuffer the recording draws into. No GL header comes with this one:
// the names and constants here are the door's own, the constants holding
// the GL's values.
//
// The calls are pointers set to one implementation, each a whole file:
//   gl/door_fixed.cpp   fixed-function GL, call for call what the name says,
//                       in the order the caller makes them. The default.
//   gl/door_shader.cpp  one GLSL program (#version 150 core, or 300 es on an
//                       ES context) on a GL 3.2 core profile: its own matrix
//                       stacks, fog in the fragment shader, immediate mode
//                       through a stream buffer. gdUseShader(&reason) turns
//                       the door to it, with the context current; false,
//                       the door left as it was, with the reason in words
//                       ("the GL has no glCreateShader"). Its lines are in
//                       the style MIRAZHUL_LINES names: smooth (the
//                       default, the GL's line smoothing; on an ES context,
//                       which smooths no line, the quads style), aliased,
//                       coverage, or quads (smoothed lines drawn as quads,
//                       gl/lines_quads.cpp). gdUseCoverage(&reason) makes the same
//                       program (GLSL 1.30) on an ordinary compatibility
//                       context, in the coverage style unless
//                       MIRAZHUL_LINES names another: a smoothed line
//                       drawn aliased and a pixel wider on either side,
//                       each fragment's alpha its coverage, found from its
//                       distance to the line's centre; false where the GL
//                       has no GLSL 1.30 or no aliased line 3 pixels wide.
// gdSoftwareRenderer() tells whether the current context's GL_RENDERER is
// a software rasterizer (llvmpipe, softpipe, swrast, SwiftShader).
// gdFogHidesBeyond() is the eye distance (the fog's own: the distance to
// the eye's plane) at and beyond which the drawing in use leaves nothing of
// a fogged line, neither its colour nor its depth, so that a caller may
// leave out what lies wholly there; 0 where it leaves something. Only the
// shader path's coverage style, with the fog on, leaves nothing: the
// fixed-function GL draws such a line in the fog's colour and keeps its
// depth, which can hide what is drawn after it unfogged (an explosion).
// gdMapsBuffers() tells whether a buffer written through a mapping is drawn
// as written: false only in the shader path's quads style, which draws from
// mirrors of what gdBufferData and gdBufferSubData were given and refuses
// mappings (gl/lines_quads.h).
// gdUseFixed() turns the door back to the fixed implementation (a test or a
// benchmark that draws both ways in one process).
// Each gd call does what the GL call of the same name does (gdBegin as
// glBegin, gdFogf as glFogf, and so on), so a caller reads like the GL it
// replaces; what the door offers is exactly the list below.
//
//   matrices     gdMatrixMode(GD_PROJECTION | GD_MODELVIEW), gdLoadIdentity(),
//                gdPushMatrix(), gdPopMatrix(), gdFrustum(l, r, b, t, n, f),
//                gdOrtho(l, r, b, t, n, f), gdMultMatrixf(m) (column-major),
//                gdTranslatef(x, y, z), gdGetFloatv(GD_*_MATRIX, out16)
//   state        gdEnable(cap), gdDisable(cap) for GD_DEPTH_TEST, GD_BLEND,
//                GD_FOG, GD_LINE_SMOOTH; gdBlendFunc(src, dst); gdHint(what,
//                GD_NICEST); gdLineWidth(pixels); gdColorMask(r, g, b, a);
//                gdViewport(x, y, w, h); gdGetIntegerv(what, out);
//                gdGetError(); gdFinish()
//   fog          gdFogi(GD_FOG_MODE, GD_LINEAR), gdFogf(GD_FOG_START |
//                GD_FOG_END, distance), gdFogfv(GD_FOG_COLOR, rgba)
//   clear        gdClearColor(r, g, b, a), gdClear(GD_*_BUFFER_BIT)
//   immediate    gdBegin(GD_LINES | GD_LINE_LOOP | GD_LINE_STRIP | GD_QUADS),
//                gdVertex2f(x, y), gdVertex3f(x, y, z), gdColor4f(r, g, b, a),
//                gdEnd()
//   batches      gdEnableClientState / gdDisableClientState(GD_VERTEX_ARRAY |
//                GD_COLOR_ARRAY), gdVertexPointer / gdColorPointer(3,
//                GD_FLOAT, 0, at), gdDrawArrays(GD_LINES, first, n),
//                gdDrawElements(GD_LINES, n, GD_UNSIGNED_INT, at),
//                gdDrawRangeElements(GD_LINES, lo, hi, n, GD_UNSIGNED_INT, at)
//   buffers      gdGenBuffers, gdDeleteBuffers, gdBindBuffer(target, name),
//                gdBufferData, gdBufferSubData, gdBufferStorage,
//                gdMapBufferRange, gdUnmapBuffer
//   fences       gdFenceSync(GD_SYNC_GPU_COMMANDS_COMPLETE, 0),
//                gdClientWaitSync(sync, GD_SYNC_FLUSH_COMMANDS_BIT, ns),
//                gdDeleteSync(sync)
//   read back    gdPixelStorei(GD_PACK_ALIGNMENT, n), gdReadBuffer(which),
//                gdReadPixels(x, y, w, h, GD_RGB, GD_UNSIGNED_BYTE, out)
//   off screen   gdGenFramebuffers, gdBindFramebuffer, gdDeleteFramebuffers,
//                gdFramebufferRenderbuffer, gdCheckFramebufferStatus,
//                gdGenRenderbuffers, gdBindRenderbuffer,
//                gdDeleteRenderbuffers, gdRenderbufferStorage,
//                gdBlitFramebuffer, gdClipControl
//
// What the current context offers, asked with it current:
//   gdVersionAtLeast(major, minor)  the context reports that GL version or
//                          a later one
//   gdHasExtension(name)   the context lists the GL extension name
//   gdLoadBufferFunctions()  the buffer-object calls (GL 1.5) that draw
//                          are there (made, bound, filled); fetched once.
//                          Only on a GL 1.5 or later
//   gdLoadRangeDrawing()   gdDrawRangeElements (GL 1.2) is there; fetched once
//   gdLoadStorageFunctions()  gdBufferStorage (GL 4.4, or
//                          ARB_buffer_storage), gdMapBufferRange (GL 3.0),
//                          gdUnmapBuffer and the fences (GL 3.2, or
//                          ARB_sync) are there; fetched once
//   gdLoadFramebufferCalls()  the off-screen calls are there (from
//                          ARB_framebuffer_object, else EXT_framebuffer_object
//                          with EXT_framebuffer_blit), with gdClipControl where
//                          the context has ARB_clip_control; fetched anew on
//                          each call, for the context current
//   gdClipControlOffered() gdClipControl may be called (after
//                          gdLoadFramebufferCalls)
//   gdFetchWith(lookup)    the GL's functions are asked of lookup(name)
//                          from now on instead of GLFW (a context that GLFW
//                          did not make: a screensaver host's window)
#pragma once
#include <cstddef>           // Required for: ptrdiff_t
#include <string>            // Required for: the reason the shader path cannot be had

// The GL's own values, so that the fixed implementation passes them through.
enum : unsigned {
    GD_FALSE = 0, GD_TRUE = 1, GD_NO_ERROR = 0,
    // primitives
    GD_LINES = 0x0001, GD_LINE_LOOP = 0x0002, GD_LINE_STRIP = 0x0003, GD_QUADS = 0x0007,
    // matrices
    GD_MODELVIEW = 0x1700, GD_PROJECTION = 0x1701,
    GD_MODELVIEW_MATRIX = 0x0BA6, GD_PROJECTION_MATRIX = 0x0BA7, GD_VIEWPORT = 0x0BA2,
    // capabilities, hints, blending
    GD_DEPTH_TEST = 0x0B71, GD_BLEND = 0x0BE2, GD_FOG = 0x0B60, GD_LINE_SMOOTH = 0x0B20,
    GD_LINE_SMOOTH_HINT = 0x0C52, GD_FOG_HINT = 0x0C54, GD_NICEST = 0x1102,
    GD_ONE = 1, GD_SRC_ALPHA = 0x0302, GD_ONE_MINUS_SRC_ALPHA = 0x0303,
    // fog
    GD_FOG_MODE = 0x0B65, GD_FOG_START = 0x0B63, GD_FOG_END = 0x0B64, GD_FOG_COLOR = 0x0B66,
    GD_LINEAR = 0x2601, GD_NEAREST = 0x2600,
    // clearing
    GD_COLOR_BUFFER_BIT = 0x4000, GD_DEPTH_BUFFER_BIT = 0x0100,
    // arrays and buffers
    GD_VERTEX_ARRAY = 0x8074, GD_COLOR_ARRAY = 0x8076, GD_FLOAT = 0x1406,
    GD_UNSIGNED_BYTE = 0x1401, GD_UNSIGNED_INT = 0x1405,
    GD_ARRAY_BUFFER = 0x8892, GD_ELEMENT_ARRAY_BUFFER = 0x8893, GD_COPY_WRITE_BUFFER = 0x8F37,
    GD_STATIC_DRAW = 0x88E4,
    GD_MAP_READ_BIT = 0x0001, GD_MAP_WRITE_BIT = 0x0002,
    GD_MAP_PERSISTENT_BIT = 0x0040, GD_MAP_COHERENT_BIT = 0x0080,
    GD_OUT_OF_MEMORY = 0x0505,
    // fences
    GD_SYNC_GPU_COMMANDS_COMPLETE = 0x9117, GD_SYNC_FLUSH_COMMANDS_BIT = 0x0001,
    GD_ALREADY_SIGNALED = 0x911A, GD_CONDITION_SATISFIED = 0x911C, GD_WAIT_FAILED = 0x911D,
    // reading back
    GD_PACK_ALIGNMENT = 0x0D05, GD_BACK = 0x0405, GD_RGB = 0x1907,
    // off screen
    GD_FRAMEBUFFER = 0x8D40, GD_READ_FRAMEBUFFER = 0x8CA8, GD_DRAW_FRAMEBUFFER = 0x8CA9,
    GD_RENDERBUFFER = 0x8D41, GD_COLOR_ATTACHMENT0 = 0x8CE0, GD_DEPTH_ATTACHMENT = 0x8D00,
    GD_FRAMEBUFFER_COMPLETE = 0x8CD5, GD_RGBA8 = 0x8058, GD_DEPTH_COMPONENT24 = 0x81A6,
    GD_MAX_RENDERBUFFER_SIZE = 0x84E8, GD_MAX_VIEWPORT_DIMS = 0x0D3A,
    GD_LOWER_LEFT = 0x8CA1, GD_UPPER_LEFT = 0x8CA2, GD_NEGATIVE_ONE_TO_ONE = 0x935E,
};

// matrices
extern void (*gdMatrixMode)(unsigned mode);
extern void (*gdLoadIdentity)();
extern void (*gdPushMatrix)();
extern void (*gdPopMatrix)();
extern void (*gdFrustum)(double l, double r, double b, double t, double n, double f);
extern void (*gdOrtho)(double l, double r, double b, double t, double n, double f);
extern void (*gdMultMatrixf)(const float* m);
extern void (*gdTranslatef)(float x, float y, float z);
extern void (*gdGetFloatv)(unsigned what, float* out);

// state
extern void (*gdEnable)(unsigned cap);
extern void (*gdDisable)(unsigned cap);
extern void (*gdBlendFunc)(unsigned src, unsigned dst);
extern void (*gdHint)(unsigned what, unsigned how);
extern void (*gdLineWidth)(float pixels);
extern void (*gdColorMask)(unsigned char r, unsigned char g, unsigned char b, unsigned char a);
extern void (*gdViewport)(int x, int y, int w, int h);
extern void (*gdGetIntegerv)(unsigned what, int* out);
extern unsigned (*gdGetError)();
extern void (*gdFinish)();

// fog
extern void (*gdFogi)(unsigned what, int value);
extern void (*gdFogf)(unsigned what, float value);
extern void (*gdFogfv)(unsigned what, const float* values);

// clear
extern void (*gdClearColor)(float r, float g, float b, float a);
extern void (*gdClear)(unsigned buffers);

// immediate
extern void (*gdBegin)(unsigned primitive);
extern void (*gdEnd)();
extern void (*gdVertex2f)(float x, float y);
extern void (*gdVertex3f)(float x, float y, float z);
extern void (*gdColor4f)(float r, float g, float b, float a);

// batches
extern void (*gdEnableClientState)(unsigned array);
extern void (*gdDisableClientState)(unsigned array);
extern void (*gdVertexPointer)(int size, unsigned type, int stride, const void* at);
extern void (*gdColorPointer)(int size, unsigned type, int stride, const void* at);
extern void (*gdDrawArrays)(unsigned primitive, int first, int n);
extern void (*gdDrawElements)(unsigned primitive, int n, unsigned type, const void* at);
extern void (*gdDrawRangeElements)(unsigned primitive, unsigned lo, unsigned hi, int n,
                                   unsigned type, const void* at);

// buffers
extern void (*gdGenBuffers)(int n, unsigned* names);
extern void (*gdDeleteBuffers)(int n, const unsigned* names);
extern void (*gdBindBuffer)(unsigned target, unsigned name);
extern void (*gdBufferData)(unsigned target, ptrdiff_t bytes, const void* data, unsigned usage);
extern void (*gdBufferSubData)(unsigned target, ptrdiff_t offset, ptrdiff_t bytes, const void* data);
extern void (*gdBufferStorage)(unsigned target, ptrdiff_t bytes, const void* data, unsigned flags);
extern void* (*gdMapBufferRange)(unsigned target, ptrdiff_t offset, ptrdiff_t bytes, unsigned access);
extern unsigned char (*gdUnmapBuffer)(unsigned target);

// fences: a GdSync is the GL's sync object, opaque here
typedef struct GdSyncObject* GdSync;
extern GdSync (*gdFenceSync)(unsigned condition, unsigned flags);
extern unsigned (*gdClientWaitSync)(GdSync sync, unsigned flags, unsigned long long ns);
extern void (*gdDeleteSync)(GdSync sync);

// read back
extern void (*gdPixelStorei)(unsigned what, int value);
extern void (*gdReadBuffer)(unsigned which);
extern void (*gdReadPixels)(int x, int y, int w, int h, unsigned format, unsigned type, void* out);

// off screen
extern void (*gdGenFramebuffers)(int n, unsigned* names);
extern void (*gdBindFramebuffer)(unsigned target, unsigned name);
extern void (*gdDeleteFramebuffers)(int n, const unsigned* names);
extern void (*gdFramebufferRenderbuffer)(unsigned target, unsigned attachment,
                                         unsigned renderbufferTarget, unsigned renderbuffer);
extern unsigned (*gdCheckFramebufferStatus)(unsigned target);
extern void (*gdGenRenderbuffers)(int n, unsigned* names);
extern void (*gdBindRenderbuffer)(unsigned target, unsigned name);
extern void (*gdDeleteRenderbuffers)(int n, const unsigned* names);
extern void (*gdRenderbufferStorage)(unsigned target, unsigned format, int w, int h);
extern void (*gdBlitFramebuffer)(int sx0, int sy0, int sx1, int sy1, int dx0, int dy0, int dx1,
                                 int dy1, unsigned mask, unsigned filter);
extern void (*gdClipControl)(unsigned origin, unsigned depth);

// what the current context offers
typedef void (*GdProc)();
void gdFetchWith(GdProc (*lookup)(const char*));
bool gdVersionAtLeast(int major, int minor);
bool gdHasExtension(const char* name);
bool gdLoadBufferFunctions();
bool gdLoadRangeDrawing();
bool gdLoadStorageFunctions();
bool gdLoadFramebufferCalls();
bool gdClipControlOffered();

// the implementation in use
bool gdUseShader(std::string* reason);
bool gdUseCoverage(std::string* reason);
bool gdSoftwareRenderer();
float gdFogHidesBeyond();
bool gdMapsBuffers();
void gdUseFixed();
