// gl/door_fixed.cpp -- the door's fixed-function implementation: each gd
// call is the GL call of the same name, nothing before it and nothing after,
// so a frame reaches the GL exactly as its callers spell it out.
#include "gl/door.h"
#include "gl/glfuncs.h"      // Required for: GL calls, the functions past GL 1.1

// The door's constants are the GL's own.
static_assert(GD_FALSE == GL_FALSE, "GD_FALSE");
// A mismatch stops the build here instead of sending a wrong value to the driver, because the
// wrappers below pass these numbers on without translating them. A constant is covered only when
// it has a line of its own in this list.
static_assert(GD_TRUE == GL_TRUE, "GD_TRUE");
static_assert(GD_NO_ERROR == GL_NO_ERROR, "GD_NO_ERROR");
static_assert(GD_LINES == GL_LINES, "GD_LINES");
static_assert(GD_LINE_LOOP == GL_LINE_LOOP, "GD_LINE_LOOP");
static_assert(GD_LINE_STRIP == GL_LINE_STRIP, "GD_LINE_STRIP");
static_assert(GD_QUADS == GL_QUADS, "GD_QUADS");
static_assert(GD_MODELVIEW == GL_MODELVIEW, "GD_MODELVIEW");
static_assert(GD_PROJECTION == GL_PROJECTION, "GD_PROJECTION");
// This names a value to read with gdGetFloatv, not a stack to select: GD_MODELVIEW (0x1700) goes
// to gdMatrixMode, GD_MODELVIEW_MATRIX (0x0BA6) reads the top of that stack. Swapping the two
// compiles, since both are plain unsigned values, and fails only as a GL error at run time.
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
// The buffer bits are or'ed into one gdClear argument: colour and depth together are 0x4000 |
// 0x0100 = 0x4100.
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
// The mapping bits combine too: write, persistent and coherent make 0x02 | 0x40 | 0x80 = 0xC2. The
// GL accepts a persistent mapping only of a buffer whose gdBufferStorage flags included the same
// bits.
static_assert(GD_MAP_READ_BIT == GL_MAP_READ_BIT, "GD_MAP_READ_BIT");
static_assert(GD_MAP_WRITE_BIT == GL_MAP_WRITE_BIT, "GD_MAP_WRITE_BIT");
static_assert(GD_MAP_PERSISTENT_BIT == GL_MAP_PERSISTENT_BIT, "GD_MAP_PERSISTENT_BIT");
static_assert(GD_MAP_COHERENT_BIT == GL_MAP_COHERENT_BIT, "GD_MAP_COHERENT_BIT");
static_assert(GD_OUT_OF_MEMORY == GL_OUT_OF_MEMORY, "GD_OUT_OF_MEMORY");
static_assert(GD_PACK_ALIGNMENT == GL_PACK_ALIGNMENT, "GD_PACK_ALIGNMENT");
static_assert(GD_BACK == GL_BACK, "GD_BACK");
static_assert(GD_RGB == GL_RGB, "GD_RGB");
static_assert(GD_FRAMEBUFFER == GL_FRAMEBUFFER, "GD_FRAMEBUFFER");
// GD_FRAMEBUFFER binds both the read and the draw target at once; this one and the next bind them
// singly, which a blit from one framebuffer to another needs.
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
static void fixedMatrixMode(unsigned mode) { glMatrixMode(mode); }
static void fixedLoadIdentity() { glLoadIdentity(); }
// The push copies the top of whichever stack gdMatrixMode selected last, so the matching pop has
// to run under the same mode or it takes a matrix off the other stack.
static void fixedPushMatrix() { glPushMatrix(); }
static void fixedPopMatrix() { glPopMatrix(); }
static void fixedFrustum(double l, double r, double b, double t, double n, double f)
{
    // The frustum multiplies the current matrix instead of replacing it, so a caller setting a
    // projection afresh loads the identity first. Both n and f must be positive distances;
    // otherwise the GL records an error and leaves the matrix as it was.
    glFrustum(l, r, b, t, n, f);
}
static void fixedOrtho(double l, double r, double b, double t, double n, double f)
{
    glOrtho(l, r, b, t, n, f);
}
// Column-major means the translation sits in m[12], m[13] and m[14]. The matrix is multiplied on
// the right of the current one, so the transform given last is the first to reach a vertex.
static void fixedMultMatrixf(const float* m) { glMultMatrixf(m); }
static void fixedTranslatef(float x, float y, float z) { glTranslatef(x, y, z); }
// The GL writes as many floats as the name calls for, with no size to check against: a matrix
// fills 16, so out must have room for them.
static void fixedGetFloatv(unsigned what, float* out) { glGetFloatv(what, out); }

// state
static void fixedEnable(unsigned cap) { glEnable(cap); }
static void fixedDisable(unsigned cap) { glDisable(cap); }
static void fixedBlendFunc(unsigned src, unsigned dst) { glBlendFunc(src, dst); }
static void fixedHint(unsigned what, unsigned how) { glHint(what, how); }
static void fixedLineWidth(float pixels) { glLineWidth(pixels); }
static void fixedColorMask(unsigned char r, unsigned char g, unsigned char b, unsigned char a)
{
    // The mask holds for gdClear as well as for drawing, so a channel left off here is not cleared
    // either.
    glColorMask(r, g, b, a);
}
static void fixedViewport(int x, int y, int w, int h) { glViewport(x, y, w, h); }
// How many ints are written depends on the name: GD_VIEWPORT fills four, GD_MAX_VIEWPORT_DIMS two,
// GD_MAX_RENDERBUFFER_SIZE one. An out of the wrong size is overrun silently.
static void fixedGetIntegerv(unsigned what, int* out) { glGetIntegerv(what, out); }
// Reading an error also clears it, so a caller that wants to blame one call for an error must
// empty older ones first, by asking until GD_NO_ERROR comes back.
static unsigned fixedGetError() { return glGetError(); }
static void fixedFinish() { glFinish(); }

// fog
static void fixedFogi(unsigned what, int value) { glFogi(what, value); }
static void fixedFogf(unsigned what, float value) { glFogf(what, value); }
// GD_FOG_COLOR reads four floats, alpha included, so a three-float colour would be read past its
// end.
static void fixedFogfv(unsigned what, const float* values) { glFogfv(what, values); }

// clear
static void fixedClearColor(float r, float g, float b, float a) { glClearColor(r, g, b, a); }
static void fixedClear(unsigned buffers) { glClear(buffers); }

// immediate
static void fixedBegin(unsigned primitive) { glBegin(primitive); }
// Between gdBegin and this call the GL takes little beyond vertices and their attributes; a state
// change such as gdLineWidth or gdEnable in between is an error and has no effect.
static void fixedEnd() { glEnd(); }
static void fixedVertex2f(float x, float y) { glVertex2f(x, y); }
static void fixedVertex3f(float x, float y, float z) { glVertex3f(x, y, z); }
// The colour is state, not part of a vertex: it applies to each vertex that follows until it is
// set again, across gdEnd as well.
static void fixedColor4f(float r, float g, float b, float a) { glColor4f(r, g, b, a); }

// batches
static void fixedEnableClientState(unsigned array) { glEnableClientState(array); }
static void fixedDisableClientState(unsigned array) { glDisableClientState(array); }
static void fixedVertexPointer(int size, unsigned type, int stride, const void* at)
{
    // With a buffer bound to GD_ARRAY_BUFFER, at is a byte offset into it; with none bound it is
    // an address in the program's memory, which must stay valid until the draw. The binding is
    // taken at this call, so the buffer has to be bound before it, and binding another later does
    // not move the array.
    glVertexPointer(size, type, stride, at);
}
static void fixedColorPointer(int size, unsigned type, int stride, const void* at)
{
    glColorPointer(size, type, stride, at);
}
static void fixedDrawArrays(unsigned primitive, int first, int n)
{
    // Here n counts vertices, not lines: ten separate GD_LINES segments are n = 20.
    glDrawArrays(primitive, first, n);
}
static void fixedDrawElements(unsigned primitive, int n, unsigned type, const void* at)
{
    // The indices follow the same rule as the arrays, but by the GD_ELEMENT_ARRAY_BUFFER binding
    // in force at the draw itself: bound, at is an offset; unbound, an address.
    glDrawElements(primitive, n, type, at);
}
static void fixedDrawRangeElements(unsigned primitive, unsigned lo, unsigned hi, int n,
                                   unsigned type, const void* at)
{
    // The caller promises that each index lies in lo .. hi, both ends included. The GL need not
    // check it, and an index outside gives undefined results. For indices 40 to 99, lo is 40 and
    // hi is 99, not 100.
    glDrawRangeElements(primitive, lo, hi, n, type, at);
}

// buffers
static void fixedGenBuffers(int n, unsigned* names) { glGenBuffers(n, names); }
static void fixedDeleteBuffers(int n, const unsigned* names) { glDeleteBuffers(n, names); }
static void fixedBindBuffer(unsigned target, unsigned name) { glBindBuffer(target, name); }
static void fixedBufferData(unsigned target, ptrdiff_t bytes, const void* data, unsigned usage)
{
    // This gives the bound buffer new storage and drops its old contents. A null data leaves the
    // new bytes undefined, to be filled through gdBufferSubData or a mapping.
    glBufferData(target, (GLsizeiptr)bytes, data, usage);
}
static void fixedBufferSubData(unsigned target, ptrdiff_t offset, ptrdiff_t bytes, const void* data)
{
    glBufferSubData(target, (GLintptr)offset, (GLsizeiptr)bytes, data);
}
static void fixedBufferStorage(unsigned target, ptrdiff_t bytes, const void* data, unsigned flags)
{
    // Storage made this way cannot be resized or respecified: a later gdBufferData on the same
    // buffer is an error, so a larger size needs a new buffer name.
    glBufferStorage(target, (GLsizeiptr)bytes, data, flags);
}
static void* fixedMapBufferRange(unsigned target, ptrdiff_t offset, ptrdiff_t bytes, unsigned access)
{
    // A failed mapping returns null, which is handed on unchanged, so callers test the pointer
    // before writing.
    return glMapBufferRange(target, (GLintptr)offset, (GLsizeiptr)bytes, access);
}
// GD_FALSE means the contents were lost while mapped and have to be written again.
static unsigned char fixedUnmapBuffer(unsigned target) { return glUnmapBuffer(target); }

// fences
static GdSync fixedFenceSync(unsigned condition, unsigned flags)
{
    // GdSync and GLsync are both pointers, and the cast only changes the type, so the handle goes
    // back to the GL below just as it came.
    return (GdSync)glFenceSync(condition, flags);
}
static unsigned fixedClientWaitSync(GdSync sync, unsigned flags, unsigned long long ns)
{
    // The wait is in nanoseconds, so one millisecond is 1000000; 0 only asks whether the fence has
    // passed. A timeout is a normal result, distinct from GD_WAIT_FAILED.
    return glClientWaitSync((GLsync)sync, flags, (GLuint64)ns);
}
static void fixedDeleteSync(GdSync sync) { glDeleteSync((GLsync)sync); }

// read back
static void fixedPixelStorei(unsigned what, int value) { glPixelStorei(what, value); }
static void fixedReadBuffer(unsigned which) { glReadBuffer(which); }
static void fixedReadPixels(int x, int y, int w, int h, unsigned format, unsigned type, void* out)
{
    // Each row is padded to GD_PACK_ALIGNMENT, which starts at 4: a GD_RGB row 5 pixels wide is 15
    // bytes of colour but takes 16 in out, and exactly 15 with the alignment set to 1.
    glReadPixels(x, y, w, h, format, type, out);
}

// off screen (the calls gdLoadFramebufferCalls fetched)
static void fixedGenFramebuffers(int n, unsigned* names) { glfGenFramebuffers(n, names); }
static void fixedBindFramebuffer(unsigned target, unsigned name)
{
    // Name 0 is the window's own framebuffer, so binding it ends off-screen drawing.
    glfBindFramebuffer(target, name);
}
static void fixedDeleteFramebuffers(int n, const unsigned* names)
{
    glfDeleteFramebuffers(n, names);
}
static void fixedFramebufferRenderbuffer(unsigned target, unsigned attachment,
                                         unsigned renderbufferTarget, unsigned renderbuffer)
{
    glfFramebufferRenderbuffer(target, attachment, renderbufferTarget, renderbuffer);
}
static unsigned fixedCheckFramebufferStatus(unsigned target)
{
    return glfCheckFramebufferStatus(target);
}
static void fixedGenRenderbuffers(int n, unsigned* names) { glfGenRenderbuffers(n, names); }
static void fixedBindRenderbuffer(unsigned target, unsigned name)
{
    glfBindRenderbuffer(target, name);
}
static void fixedDeleteRenderbuffers(int n, const unsigned* names)
{
    glfDeleteRenderbuffers(n, names);
}
static void fixedRenderbufferStorage(unsigned target, unsigned format, int w, int h)
{
    glfRenderbufferStorage(target, format, w, h);
}
static void fixedBlitFramebuffer(int sx0, int sy0, int sx1, int sy1, int dx0, int dy0, int dx1,
                                 int dy1, unsigned mask, unsigned filter)
{
    // Each rectangle is given by two corners, not by a corner and a size, and exchanging the y
    // values of one of them flips the picture. A mask with the depth bit requires GD_NEAREST.
    glfBlitFramebuffer(sx0, sy0, sx1, sy1, dx0, dy0, dx1, dy1, mask, filter);
}
static void fixedClipControl(unsigned origin, unsigned depth) { glfClipControl(origin, depth); }

// ---- The door, open on this implementation from the start ----------------

void (*gdMatrixMode)(unsigned) = fixedMatrixMode;
// These initial values are addresses known at build time, so the pointers are set before any
// constructor of a global object runs and are never seen null.
void (*gdLoadIdentity)() = fixedLoadIdentity;
void (*gdPushMatrix)() = fixedPushMatrix;
void (*gdPopMatrix)() = fixedPopMatrix;
void (*gdFrustum)(double, double, double, double, double, double) = fixedFrustum;
void (*gdOrtho)(double, double, double, double, double, double) = fixedOrtho;
void (*gdMultMatrixf)(const float*) = fixedMultMatrixf;
void (*gdTranslatef)(float, float, float) = fixedTranslatef;
void (*gdGetFloatv)(unsigned, float*) = fixedGetFloatv;
void (*gdEnable)(unsigned) = fixedEnable;
void (*gdDisable)(unsigned) = fixedDisable;
void (*gdBlendFunc)(unsigned, unsigned) = fixedBlendFunc;
void (*gdHint)(unsigned, unsigned) = fixedHint;
void (*gdLineWidth)(float) = fixedLineWidth;
void (*gdColorMask)(unsigned char, unsigned char, unsigned char, unsigned char) = fixedColorMask;
void (*gdViewport)(int, int, int, int) = fixedViewport;
void (*gdGetIntegerv)(unsigned, int*) = fixedGetIntegerv;
unsigned (*gdGetError)() = fixedGetError;
void (*gdFinish)() = fixedFinish;
void (*gdFogi)(unsigned, int) = fixedFogi;
void (*gdFogf)(unsigned, float) = fixedFogf;
void (*gdFogfv)(unsigned, const float*) = fixedFogfv;
void (*gdClearColor)(float, float, float, float) = fixedClearColor;
void (*gdClear)(unsigned) = fixedClear;
void (*gdBegin)(unsigned) = fixedBegin;
void (*gdEnd)() = fixedEnd;
void (*gdVertex2f)(float, float) = fixedVertex2f;
void (*gdVertex3f)(float, float, float) = fixedVertex3f;
void (*gdColor4f)(float, float, float, float) = fixedColor4f;
void (*gdEnableClientState)(unsigned) = fixedEnableClientState;
void (*gdDisableClientState)(unsigned) = fixedDisableClientState;
void (*gdVertexPointer)(int, unsigned, int, const void*) = fixedVertexPointer;
void (*gdColorPointer)(int, unsigned, int, const void*) = fixedColorPointer;
void (*gdDrawArrays)(unsigned, int, int) = fixedDrawArrays;
void (*gdDrawElements)(unsigned, int, unsigned, const void*) = fixedDrawElements;
void (*gdDrawRangeElements)(unsigned, unsigned, unsigned, int, unsigned,
                            const void*) = fixedDrawRangeElements;
void (*gdGenBuffers)(int, unsigned*) = fixedGenBuffers;
void (*gdDeleteBuffers)(int, const unsigned*) = fixedDeleteBuffers;
void (*gdBindBuffer)(unsigned, unsigned) = fixedBindBuffer;
void (*gdBufferData)(unsigned, ptrdiff_t, const void*, unsigned) = fixedBufferData;
void (*gdBufferSubData)(unsigned, ptrdiff_t, ptrdiff_t, const void*) = fixedBufferSubData;
// The pointer leads to the wrapper above and so is set even on a GL without the function. Testing
// it for null tells nothing; gdLoadStorageFunctions answers whether the call may be made.
void (*gdBufferStorage)(unsigned, ptrdiff_t, const void*, unsigned) = fixedBufferStorage;
void* (*gdMapBufferRange)(unsigned, ptrdiff_t, ptrdiff_t, unsigned) = fixedMapBufferRange;
unsigned char (*gdUnmapBuffer)(unsigned) = fixedUnmapBuffer;
GdSync (*gdFenceSync)(unsigned, unsigned) = fixedFenceSync;
unsigned (*gdClientWaitSync)(GdSync, unsigned, unsigned long long) = fixedClientWaitSync;
void (*gdDeleteSync)(GdSync) = fixedDeleteSync;
void (*gdPixelStorei)(unsigned, int) = fixedPixelStorei;
void (*gdReadBuffer)(unsigned) = fixedReadBuffer;
void (*gdReadPixels)(int, int, int, int, unsigned, unsigned, void*) = fixedReadPixels;
void (*gdGenFramebuffers)(int, unsigned*) = fixedGenFramebuffers;
void (*gdBindFramebuffer)(unsigned, unsigned) = fixedBindFramebuffer;
void (*gdDeleteFramebuffers)(int, const unsigned*) = fixedDeleteFramebuffers;
void (*gdFramebufferRenderbuffer)(unsigned, unsigned, unsigned,
                                  unsigned) = fixedFramebufferRenderbuffer;
unsigned (*gdCheckFramebufferStatus)(unsigned) = fixedCheckFramebufferStatus;
void (*gdGenRenderbuffers)(int, unsigned*) = fixedGenRenderbuffers;
void (*gdBindRenderbuffer)(unsigned, unsigned) = fixedBindRenderbuffer;
void (*gdDeleteRenderbuffers)(int, const unsigned*) = fixedDeleteRenderbuffers;
void (*gdRenderbufferStorage)(unsigned, unsigned, int, int) = fixedRenderbufferStorage;
void (*gdBlitFramebuffer)(int, int, int, int, int, int, int, int, unsigned,
                          unsigned) = fixedBlitFramebuffer;
void (*gdClipControl)(unsigned, unsigned) = fixedClipControl;

// Only pointers change here; no GL call is made. Matrices, fog, enabled state and array pointers
// set through another implementation are not replayed, so the caller sets up again what the next
// draw relies on. A call added to the door needs its line both in the definitions above and in
// this list, or it would keep leading to the other implementation after the switch.
void gdUseFixed()
{
    gdMatrixMode = fixedMatrixMode;
    gdLoadIdentity = fixedLoadIdentity;
    gdPushMatrix = fixedPushMatrix;
    gdPopMatrix = fixedPopMatrix;
    gdFrustum = fixedFrustum;
    gdOrtho = fixedOrtho;
    gdMultMatrixf = fixedMultMatrixf;
    gdTranslatef = fixedTranslatef;
    gdGetFloatv = fixedGetFloatv;
    gdEnable = fixedEnable;
    gdDisable = fixedDisable;
    gdBlendFunc = fixedBlendFunc;
    gdHint = fixedHint;
    gdLineWidth = fixedLineWidth;
    gdColorMask = fixedColorMask;
    gdViewport = fixedViewport;
    gdGetIntegerv = fixedGetIntegerv;
    gdGetError = fixedGetError;
    gdFinish = fixedFinish;
    gdFogi = fixedFogi;
    gdFogf = fixedFogf;
    gdFogfv = fixedFogfv;
    gdClearColor = fixedClearColor;
    gdClear = fixedClear;
    // A switch belongs outside a gdBegin and gdEnd pair, since the gdEnd would otherwise reach an
    // implementation that never saw the gdBegin.
    gdBegin = fixedBegin;
    gdEnd = fixedEnd;
    gdVertex2f = fixedVertex2f;
    gdVertex3f = fixedVertex3f;
    gdColor4f = fixedColor4f;
    gdEnableClientState = fixedEnableClientState;
    gdDisableClientState = fixedDisableClientState;
    gdVertexPointer = fixedVertexPointer;
    gdColorPointer = fixedColorPointer;
    gdDrawArrays = fixedDrawArrays;
    gdDrawElements = fixedDrawElements;
    gdDrawRangeElements = fixedDrawRangeElements;
    gdGenBuffers = fixedGenBuffers;
    gdDeleteBuffers = fixedDeleteBuffers;
    gdBindBuffer = fixedBindBuffer;
    gdBufferData = fixedBufferData;
    gdBufferSubData = fixedBufferSubData;
    gdBufferStorage = fixedBufferStorage;
    gdMapBufferRange = fixedMapBufferRange;
    gdUnmapBuffer = fixedUnmapBuffer;
    gdFenceSync = fixedFenceSync;
    gdClientWaitSync = fixedClientWaitSync;
    gdDeleteSync = fixedDeleteSync;
    gdPixelStorei = fixedPixelStorei;
    gdReadBuffer = fixedReadBuffer;
    gdReadPixels = fixedReadPixels;
    gdGenFramebuffers = fixedGenFramebuffers;
    gdBindFramebuffer = fixedBindFramebuffer;
    gdDeleteFramebuffers = fixedDeleteFramebuffers;
    gdFramebufferRenderbuffer = fixedFramebufferRenderbuffer;
    gdCheckFramebufferStatus = fixedCheckFramebufferStatus;
    gdGenRenderbuffers = fixedGenRenderbuffers;
    gdBindRenderbuffer = fixedBindRenderbuffer;
    gdDeleteRenderbuffers = fixedDeleteRenderbuffers;
    gdRenderbufferStorage = fixedRenderbufferStorage;
    gdBlitFramebuffer = fixedBlitFramebuffer;
    gdClipControl = fixedClipControl;
}
