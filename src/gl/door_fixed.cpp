// gl/door_fixed.cpp -- the door's fixed-function implementation: each gd
// call is the GL call of the same name, nothing before it and nothing after,
// so a frame reaches the GL exactly as its callers spell it out.
#include "gl/door.h"
#include "gl/glfuncs.h"      // Required for: GL calls, the functions past GL 1.1

// The door's constants are the GL's own.
static_assert(GD_FALSE == GL_FALSE, "GD_FALSE");
static_assert(GD_TRUE == GL_TRUE, "GD_TRUE");
static_assert(GD_NO_ERROR == GL_NO_ERROR, "GD_NO_ERROR");
static_assert(GD_LINES == GL_LINES, "GD_LINES");
static_assert(GD_LINE_LOOP == GL_LINE_LOOP, "GD_LINE_LOOP");
static_assert(GD_LINE_STRIP == GL_LINE_STRIP, "GD_LINE_STRIP");
static_assert(GD_QUADS == GL_QUADS, "GD_QUADS");
static_assert(GD_MODELVIEW == GL_MODELVIEW, "GD_MODELVIEW");
static_assert(GD_PROJECTION == GL_PROJECTION, "GD_PROJECTION");
static_assert(GD_MODELVIEW_MATRIX == GL_MODELVIEW_MATRIX, "GD_MODELVIEW_MATRIX");
static_assert(GD_PROJECTION_MATRIX == GL_PROJECTION_MATRIX, "GD_PROJECTION_MATRIX");
static_assert(GD_VIEWPORT == GL_VIEWPORT, "GD_VIEWPORT");
static_assert(GD_DEPTH_TEST == GL_DEPTH_TEST, "GD_DEPTH_TEST");
static_assert(GD_BLEND == GL_BLEND, "GD_BLEND");
static_assert(GD_FOG == GL_FOG, "GD_FOG");
static_assert(GD_LINE_SMOOTH == GL_LINE_SMOOTH, "GD_LINE_SMOOTH");
static_assert(GD_LINE_SMOOTH_HINT == GL_LINE_SMOOTH_HINT, "GD_LINE_SMOOTH_HINT");
static_assert(GD_FOG_HINT == GL_FOG_HINT, "GD_FOG_HINT");
static_assert(GD_NICEST == GL_NICEST, "GD_NICEST");
static_assert(GD_ONE == GL_ONE, "GD_ONE");
static_assert(GD_SRC_ALPHA == GL_SRC_ALPHA, "GD_SRC_ALPHA");
static_assert(GD_ONE_MINUS_SRC_ALPHA == GL_ONE_MINUS_SRC_ALPHA, "GD_ONE_MINUS_SRC_ALPHA");
static_assert(GD_FOG_MODE == GL_FOG_MODE, "GD_FOG_MODE");
static_assert(GD_FOG_START == GL_FOG_START, "GD_FOG_START");
static_assert(GD_FOG_END == GL_FOG_END, "GD_FOG_END");
static_assert(GD_FOG_COLOR == GL_FOG_COLOR, "GD_FOG_COLOR");
static_assert(GD_LINEAR == GL_LINEAR, "GD_LINEAR");
static_assert(GD_NEAREST == GL_NEAREST, "GD_NEAREST");
static_assert(GD_COLOR_BUFFER_BIT == GL_COLOR_BUFFER_BIT, "GD_COLOR_BUFFER_BIT");
static_assert(GD_DEPTH_BUFFER_BIT == GL_DEPTH_BUFFER_BIT, "GD_DEPTH_BUFFER_BIT");
static_assert(GD_VERTEX_ARRAY == GL_VERTEX_ARRAY, "GD_VERTEX_ARRAY");
static_assert(GD_COLOR_ARRAY == GL_COLOR_ARRAY, "GD_COLOR_ARRAY");
static_assert(GD_FLOAT == GL_FLOAT, "GD_FLOAT");
static_assert(GD_UNSIGNED_BYTE == GL_UNSIGNED_BYTE, "GD_UNSIGNED_BYTE");
static_assert(GD_UNSIGNED_INT == GL_UNSIGNED_INT, "GD_UNSIGNED_INT");
static_assert(GD_ARRAY_BUFFER == GL_ARRAY_BUFFER, "GD_ARRAY_BUFFER");
static_assert(GD_ELEMENT_ARRAY_BUFFER == GL_ELEMENT_ARRAY_BUFFER, "GD_ELEMENT_ARRAY_BUFFER");
static_assert(GD_COPY_WRITE_BUFFER == GL_COPY_WRITE_BUFFER, "GD_COPY_WRITE_BUFFER");
static_assert(GD_STATIC_DRAW == GL_STATIC_DRAW, "GD_STATIC_DRAW");
static_assert(GD_MAP_READ_BIT == GL_MAP_READ_BIT, "GD_MAP_READ_BIT");
static_assert(GD_MAP_WRITE_BIT == GL_MAP_WRITE_BIT, "GD_MAP_WRITE_BIT");
static_assert(GD_MAP_PERSISTENT_BIT == GL_MAP_PERSISTENT_BIT, "GD_MAP_PERSISTENT_BIT");
static_assert(GD_MAP_COHERENT_BIT == GL_MAP_COHERENT_BIT, "GD_MAP_COHERENT_BIT");
static_assert(GD_OUT_OF_MEMORY == GL_OUT_OF_MEMORY, "GD_OUT_OF_MEMORY");
static_assert(GD_PACK_ALIGNMENT == GL_PACK_ALIGNMENT, "GD_PACK_ALIGNMENT");
static_assert(GD_BACK == GL_BACK, "GD_BACK");
static_assert(GD_RGB == GL_RGB, "GD_RGB");
static_assert(GD_FRAMEBUFFER == GL_FRAMEBUFFER, "GD_FRAMEBUFFER");
static_assert(GD_READ_FRAMEBUFFER == GL_READ_FRAMEBUFFER, "GD_READ_FRAMEBUFFER");
static_assert(GD_DRAW_FRAMEBUFFER == GL_DRAW_FRAMEBUFFER, "GD_DRAW_FRAMEBUFFER");
static_assert(GD_RENDERBUFFER == GL_RENDERBUFFER, "GD_RENDERBUFFER");
static_assert(GD_COLOR_ATTACHMENT0 == GL_COLOR_ATTACHMENT0, "GD_COLOR_ATTACHMENT0");
static_assert(GD_DEPTH_ATTACHMENT == GL_DEPTH_ATTACHMENT, "GD_DEPTH_ATTACHMENT");
static_assert(GD_FRAMEBUFFER_COMPLETE == GL_FRAMEBUFFER_COMPLETE, "GD_FRAMEBUFFER_COMPLETE");
static_assert(GD_RGBA8 == GL_RGBA8, "GD_RGBA8");
static_assert(GD_DEPTH_COMPONENT24 == GL_DEPTH_COMPONENT24, "GD_DEPTH_COMPONENT24");
static_assert(GD_MAX_RENDERBUFFER_SIZE == GL_MAX_RENDERBUFFER_SIZE, "GD_MAX_RENDERBUFFER_SIZE");
static_assert(GD_MAX_VIEWPORT_DIMS == GL_MAX_VIEWPORT_DIMS, "GD_MAX_VIEWPORT_DIMS");
static_assert(GD_LOWER_LEFT == GL_LOWER_LEFT, "GD_LOWER_LEFT");
static_assert(GD_UPPER_LEFT == GL_UPPER_LEFT, "GD_UPPER_LEFT");
static_assert(GD_NEGATIVE_ONE_TO_ONE == GL_NEGATIVE_ONE_TO_ONE, "GD_NEGATIVE_ONE_TO_ONE");

// matrices
void (*gdMatrixMode)(unsigned) = [](unsigned mode) { glMatrixMode(mode); };
void (*gdLoadIdentity)() = []() { glLoadIdentity(); };
void (*gdPushMatrix)() = []() { glPushMatrix(); };
void (*gdPopMatrix)() = []() { glPopMatrix(); };
void (*gdFrustum)(double, double, double, double, double, double) =
    [](double l, double r, double b, double t, double n, double f) { glFrustum(l, r, b, t, n, f); };
void (*gdOrtho)(double, double, double, double, double, double) =
    [](double l, double r, double b, double t, double n, double f) { glOrtho(l, r, b, t, n, f); };
void (*gdMultMatrixf)(const float*) = [](const float* m) { glMultMatrixf(m); };
void (*gdTranslatef)(float, float, float) =
    [](float x, float y, float z) { glTranslatef(x, y, z); };
void (*gdGetFloatv)(unsigned, float*) = [](unsigned what, float* out) { glGetFloatv(what, out); };

// state
void (*gdEnable)(unsigned) = [](unsigned cap) { glEnable(cap); };
void (*gdDisable)(unsigned) = [](unsigned cap) { glDisable(cap); };
void (*gdBlendFunc)(unsigned, unsigned) = [](unsigned src, unsigned dst) { glBlendFunc(src, dst); };
void (*gdHint)(unsigned, unsigned) = [](unsigned what, unsigned how) { glHint(what, how); };
void (*gdLineWidth)(float) = [](float pixels) { glLineWidth(pixels); };
void (*gdColorMask)(unsigned char, unsigned char, unsigned char, unsigned char) =
    [](unsigned char r, unsigned char g, unsigned char b, unsigned char a) {
        glColorMask(r, g, b, a);
    };
void (*gdViewport)(int, int, int, int) = [](int x, int y, int w, int h) { glViewport(x, y, w, h); };
void (*gdGetIntegerv)(unsigned, int*) = [](unsigned what, int* out) { glGetIntegerv(what, out); };
unsigned (*gdGetError)() = []() { return glGetError(); };
void (*gdFinish)() = []() { glFinish(); };

// fog
void (*gdFogi)(unsigned, int) = [](unsigned what, int value) { glFogi(what, value); };
void (*gdFogf)(unsigned, float) = [](unsigned what, float value) { glFogf(what, value); };
void (*gdFogfv)(unsigned, const float*) =
    [](unsigned what, const float* values) { glFogfv(what, values); };

// clear
void (*gdClearColor)(float, float, float, float) =
    [](float r, float g, float b, float a) { glClearColor(r, g, b, a); };
void (*gdClear)(unsigned) = [](unsigned buffers) { glClear(buffers); };

// immediate
void (*gdBegin)(unsigned) = [](unsigned primitive) { glBegin(primitive); };
void (*gdEnd)() = []() { glEnd(); };
void (*gdVertex2f)(float, float) = [](float x, float y) { glVertex2f(x, y); };
void (*gdVertex3f)(float, float, float) = [](float x, float y, float z) { glVertex3f(x, y, z); };
void (*gdColor4f)(float, float, float, float) =
    [](float r, float g, float b, float a) { glColor4f(r, g, b, a); };

// batches
void (*gdEnableClientState)(unsigned) = [](unsigned array) { glEnableClientState(array); };
void (*gdDisableClientState)(unsigned) = [](unsigned array) { glDisableClientState(array); };
void (*gdVertexPointer)(int, unsigned, int, const void*) =
    [](int size, unsigned type, int stride, const void* at) {
        glVertexPointer(size, type, stride, at);
    };
void (*gdColorPointer)(int, unsigned, int, const void*) =
    [](int size, unsigned type, int stride, const void* at) {
        glColorPointer(size, type, stride, at);
    };
void (*gdDrawArrays)(unsigned, int, int) =
    [](unsigned primitive, int first, int n) { glDrawArrays(primitive, first, n); };
void (*gdDrawElements)(unsigned, int, unsigned, const void*) =
    [](unsigned primitive, int n, unsigned type, const void* at) {
        glDrawElements(primitive, n, type, at);
    };
void (*gdDrawRangeElements)(unsigned, unsigned, unsigned, int, unsigned, const void*) =
    [](unsigned primitive, unsigned lo, unsigned hi, int n, unsigned type, const void* at) {
        glDrawRangeElements(primitive, lo, hi, n, type, at);
    };

// buffers
void (*gdGenBuffers)(int, unsigned*) = [](int n, unsigned* names) { glGenBuffers(n, names); };
void (*gdDeleteBuffers)(int, const unsigned*) =
    [](int n, const unsigned* names) { glDeleteBuffers(n, names); };
void (*gdBindBuffer)(unsigned, unsigned) =
    [](unsigned target, unsigned name) { glBindBuffer(target, name); };
void (*gdBufferData)(unsigned, ptrdiff_t, const void*, unsigned) =
    [](unsigned target, ptrdiff_t bytes, const void* data, unsigned usage) {
        glBufferData(target, (GLsizeiptr)bytes, data, usage);
    };
void (*gdBufferSubData)(unsigned, ptrdiff_t, ptrdiff_t, const void*) =
    [](unsigned target, ptrdiff_t offset, ptrdiff_t bytes, const void* data) {
        glBufferSubData(target, (GLintptr)offset, (GLsizeiptr)bytes, data);
    };
void (*gdBufferStorage)(unsigned, ptrdiff_t, const void*, unsigned) =
    [](unsigned target, ptrdiff_t bytes, const void* data, unsigned flags) {
        glBufferStorage(target, (GLsizeiptr)bytes, data, flags);
    };
void* (*gdMapBufferRange)(unsigned, ptrdiff_t, ptrdiff_t, unsigned) =
    [](unsigned target, ptrdiff_t offset, ptrdiff_t bytes, unsigned access) {
        return glMapBufferRange(target, (GLintptr)offset, (GLsizeiptr)bytes, access);
    };
unsigned char (*gdUnmapBuffer)(unsigned) = [](unsigned target) { return glUnmapBuffer(target); };

// read back
void (*gdPixelStorei)(unsigned, int) = [](unsigned what, int value) { glPixelStorei(what, value); };
void (*gdReadBuffer)(unsigned) = [](unsigned which) { glReadBuffer(which); };
void (*gdReadPixels)(int, int, int, int, unsigned, unsigned, void*) =
    [](int x, int y, int w, int h, unsigned format, unsigned type, void* out) {
        glReadPixels(x, y, w, h, format, type, out);
    };

// off screen (the calls gdLoadFramebufferCalls fetched)
void (*gdGenFramebuffers)(int, unsigned*) =
    [](int n, unsigned* names) { glfGenFramebuffers(n, names); };
void (*gdBindFramebuffer)(unsigned, unsigned) =
    [](unsigned target, unsigned name) { glfBindFramebuffer(target, name); };
void (*gdDeleteFramebuffers)(int, const unsigned*) =
    [](int n, const unsigned* names) { glfDeleteFramebuffers(n, names); };
void (*gdFramebufferRenderbuffer)(unsigned, unsigned, unsigned, unsigned) =
    [](unsigned target, unsigned attachment, unsigned renderbufferTarget, unsigned renderbuffer) {
        glfFramebufferRenderbuffer(target, attachment, renderbufferTarget, renderbuffer);
    };
unsigned (*gdCheckFramebufferStatus)(unsigned) =
    [](unsigned target) { return glfCheckFramebufferStatus(target); };
void (*gdGenRenderbuffers)(int, unsigned*) =
    [](int n, unsigned* names) { glfGenRenderbuffers(n, names); };
void (*gdBindRenderbuffer)(unsigned, unsigned) =
    [](unsigned target, unsigned name) { glfBindRenderbuffer(target, name); };
void (*gdDeleteRenderbuffers)(int, const unsigned*) =
    [](int n, const unsigned* names) { glfDeleteRenderbuffers(n, names); };
void (*gdRenderbufferStorage)(unsigned, unsigned, int, int) =
    [](unsigned target, unsigned format, int w, int h) {
        glfRenderbufferStorage(target, format, w, h);
    };
void (*gdBlitFramebuffer)(int, int, int, int, int, int, int, int, unsigned, unsigned) =
    [](int sx0, int sy0, int sx1, int sy1, int dx0, int dy0, int dx1, int dy1, unsigned mask,
       unsigned filter) {
        glfBlitFramebuffer(sx0, sy0, sx1, sy1, dx0, dy0, dx1, dy1, mask, filter);
    };
void (*gdClipControl)(unsigned, unsigned) =
    [](unsigned origin, unsigned depth) { glfClipControl(origin, depth); };
