// gl/door_shader.cpp -- the door's shader implementation: the frame drawn
// with one GLSL program, on a GL 3.2 core profile (forward-compatible, where
// nothing fixed-function is left) or on OpenGL ES 3.0.
//
// What the fixed-function GL kept for the program is kept here: the two
// matrix stacks (in single precision, as the GL keeps them), the current
// colour, and the fog, which the fragment shader computes as linear
// fixed-function fog does: from the absolute distance of the point to the
// eye's plane (eye z), factor (end - z) / (end - start) clamped to 0..1,
// mixing the fog colour into red, green and blue and leaving alpha.
//
// A batch's arrays are attribute arrays (0 position, 1 colour) of one
// vertex array object made with the program; its element buffer binding
// belongs to that object, as a core profile wants. Arrays the caller leaves
// in client memory (no buffer bound when it names them) are copied into
// stream buffers at the draw, since a core profile draws only from buffers.
// Immediate mode (gdBegin .. gdEnd) gathers its vertices with the current
// colour and sends them at gdEnd through one stream buffer, under a vertex
// array object of its own, quads as pairs of triangles.
//
// Lines are drawn in a style that MIRAZHUL_LINES names: "smooth" (the
// default on a core context: the GL's own line smoothing, wherever the
// caller turns it on), "aliased" (one-pixel lines, smoothing never turned
// on), or "coverage" (the default on a compatibility context: where the
// caller smooths, the GL's smoothing stays off and each line is drawn
// aliased, a pixel wider on either side, the fragment shader making its
// alpha the share of the pixel the line covers, from the fragment's
// distance to the line's centre, a noperspective varying), so that a frame
// drawn one way can be compared with one drawn the same way elsewhere. In
// the coverage style what lies wholly beyond the fog's end is discarded,
// colour and depth (gdFogHidesBeyond).
// Where the context offers no line wider than a pixel (a forward-compatible
// core profile, WebGL), wider immediate lines are drawn as quads.
// A fourth style, "quads" (and the smooth style on an ES context, which
// smooths no line), draws each segment the caller smooths as two triangles
// whose coverage ramps out from the line (gl/lines_quads.cpp).
#include "gl/door.h"
#include "gl/glfuncs.h"      // Required for: GL types and calls, the buffer-object functions
#include "gl/lines_quads.h"  // Required for: smoothed lines as quads
#include "gl/shader_parts.h" // Required for: doorLinkProgram()

#include <cctype>            // Required for: tolower()
#include <cmath>             // Required for: sqrtf(), ceilf()
#include <cstdio>            // Required for: sscanf()
#include <cstdint>           // Required for: uint32_t
#include <cstdlib>           // Required for: getenv()
#include <cstring>           // Required for: strcmp(), strncmp(), strchr(), memcpy()
#include <string>            // Required for: the reason the path cannot be had
#include <vector>            // Required for: the vertices of immediate mode

// ---- The GL 2.0 .. 3.2 calls, fetched one by one -------------------------

static PFNGLCREATESHADERPROC            sdCreateShader;
static PFNGLSHADERSOURCEPROC            sdShaderSource;
static PFNGLCOMPILESHADERPROC           sdCompileShader;
static PFNGLGETSHADERIVPROC             sdGetShaderiv;
static PFNGLGETSHADERINFOLOGPROC        sdGetShaderInfoLog;
static PFNGLCREATEPROGRAMPROC           sdCreateProgram;
static PFNGLATTACHSHADERPROC            sdAttachShader;
static PFNGLBINDATTRIBLOCATIONPROC      sdBindAttribLocation;
static PFNGLLINKPROGRAMPROC             sdLinkProgram;
static PFNGLGETPROGRAMIVPROC            sdGetProgramiv;
static PFNGLGETPROGRAMINFOLOGPROC       sdGetProgramInfoLog;
static PFNGLUSEPROGRAMPROC              sdUseProgram;
static PFNGLGETUNIFORMLOCATIONPROC      sdGetUniformLocation;
static PFNGLUNIFORMMATRIX4FVPROC        sdUniformMatrix4fv;
static PFNGLUNIFORM1IPROC               sdUniform1i;
static PFNGLUNIFORM1FPROC               sdUniform1f;
static PFNGLUNIFORM3FPROC               sdUniform3f;
static PFNGLUNIFORM4FPROC               sdUniform4f;
static PFNGLGENVERTEXARRAYSPROC         sdGenVertexArrays;
static PFNGLBINDVERTEXARRAYPROC         sdBindVertexArray;
static PFNGLVERTEXATTRIBPOINTERPROC     sdVertexAttribPointer;
static PFNGLENABLEVERTEXATTRIBARRAYPROC  sdEnableVertexAttribArray;
static PFNGLDISABLEVERTEXATTRIBARRAYPROC sdDisableVertexAttribArray;
static PFNGLVERTEXATTRIB4FPROC          sdVertexAttrib4f;

// One call of the context into *slot; names the missing call in *missing.
template <typename Pointer>
static bool fetchCall(Pointer* slot, const char* name, std::string* missing)
{
    *slot = reinterpret_cast<Pointer>(gdProcAddress(name));
    if (!*slot && missing->empty()) *missing = name;
    return *slot != nullptr;
}

// Every call the path needs, each asked for on its own; the first missing
// one named in *missing.
static bool fetchShaderCalls(std::string* missing)
{
    bool all = fetchCall(&sdCreateShader, "glCreateShader", missing);
    all = fetchCall(&sdShaderSource, "glShaderSource", missing) && all;
    all = fetchCall(&sdCompileShader, "glCompileShader", missing) && all;
    all = fetchCall(&sdGetShaderiv, "glGetShaderiv", missing) && all;
    all = fetchCall(&sdGetShaderInfoLog, "glGetShaderInfoLog", missing) && all;
    all = fetchCall(&sdCreateProgram, "glCreateProgram", missing) && all;
    all = fetchCall(&sdAttachShader, "glAttachShader", missing) && all;
    all = fetchCall(&sdBindAttribLocation, "glBindAttribLocation", missing) && all;
    all = fetchCall(&sdLinkProgram, "glLinkProgram", missing) && all;
    all = fetchCall(&sdGetProgramiv, "glGetProgramiv", missing) && all;
    all = fetchCall(&sdGetProgramInfoLog, "glGetProgramInfoLog", missing) && all;
    all = fetchCall(&sdUseProgram, "glUseProgram", missing) && all;
    all = fetchCall(&sdGetUniformLocation, "glGetUniformLocation", missing) && all;
    all = fetchCall(&sdUniformMatrix4fv, "glUniformMatrix4fv", missing) && all;
    all = fetchCall(&sdUniform1i, "glUniform1i", missing) && all;
    all = fetchCall(&sdUniform1f, "glUniform1f", missing) && all;
    all = fetchCall(&sdUniform3f, "glUniform3f", missing) && all;
    all = fetchCall(&sdUniform4f, "glUniform4f", missing) && all;
    all = fetchCall(&sdGenVertexArrays, "glGenVertexArrays", missing) && all;
    all = fetchCall(&sdBindVertexArray, "glBindVertexArray", missing) && all;
    all = fetchCall(&sdVertexAttribPointer, "glVertexAttribPointer", missing) && all;
    all = fetchCall(&sdEnableVertexAttribArray, "glEnableVertexAttribArray", missing) && all;
    all = fetchCall(&sdDisableVertexAttribArray, "glDisableVertexAttribArray", missing) && all;
    all = fetchCall(&sdVertexAttrib4f, "glVertexAttrib4f", missing) && all;
    return all;
}

// ---- The program ---------------------------------------------------------

static const char* kVertexShader = R"(
in vec3 position;
in vec4 colour;
uniform mat4 modelviewProjection;
uniform vec4 eyeZ;
uniform vec4 viewport;
out vec4 vColour;
out float vEyeDistance;
NOPERSPECTIVE out vec2 vScreen;
void main()
{
    vec4 p = vec4(position, 1.0);
    vEyeDistance = abs(dot(eyeZ, p));
    vColour = colour;
    gl_Position = modelviewProjection * p;
    vec2 device = gl_Position.w != 0.0 ? gl_Position.xy / gl_Position.w : gl_Position.xy;
    vScreen = viewport.xy + (device * 0.5 + 0.5) * viewport.zw;
}
)";

static const char* kFragmentShader = R"(
in vec4 vColour;
in float vEyeDistance;
NOPERSPECTIVE in vec2 vScreen;
uniform int coverageOn;
uniform float lineHalf;
uniform int fogOn;
uniform int fogHides;
uniform float fogStart;
uniform float fogEnd;
uniform vec3 fogColour;
out vec4 fragColour;
void main()
{
    vec4 c = vColour;
    if (coverageOn != 0) {
        // The line's centre beside this fragment moves along the line only,
        // so its change from pixel to pixel is the line's direction.
        vec2 along = dFdx(vScreen) + dFdy(vScreen);
        vec2 off = gl_FragCoord.xy - vScreen;
        float reach = length(along);
        float d = reach > 0.0 ? abs(off.x * along.y - off.y * along.x) / reach : length(off);
        float cover = clamp(lineHalf + 0.5 - d, 0.0, 1.0);
        if (cover <= 0.0) discard;
        c.a *= cover;
    }
    if (fogOn != 0) {
        float f = clamp((fogEnd - vEyeDistance) / (fogEnd - fogStart), 0.0, 1.0);
        // Wholly in the fog a line is the sky's colour over the sky: drawn,
        // it would change no pixel but keep its depth, which could hide an
        // explosion drawn after it. Nothing of it is kept instead, so that
        // leaving out the chunks that lie there changes nothing.
        if (f <= 0.0 && fogHides != 0) discard;
        c.rgb = mix(fogColour, c.rgb, f);
    }
    fragColour = c;
}
)";

static const char* kDesktopPreamble = "#version 150 core\n#define NOPERSPECTIVE noperspective\n";
static const char* kCompatibilityPreamble = "#version 130\n#define NOPERSPECTIVE noperspective\n";
static const char* kEsPreamble = "#version 300 es\nprecision highp float;\n#define NOPERSPECTIVE\n";

enum { kPosition = 0, kColour = 1 };   // the attributes' locations

static GLuint sdProgram = 0;
static GLint  sdMvpAt, sdEyeZAt, sdFogOnAt, sdFogStartAt, sdFogEndAt, sdFogColourAt;
static GLint  sdViewportAt, sdCoverageOnAt, sdLineHalfAt, sdFogHidesAt;

// The first line of a compiler's log.
static std::string firstLine(const char* log)
{
    const char* end = strchr(log, '\n');
    return end ? std::string(log, end) : std::string(log);
}

// One shader compiled; 0 with the compiler's first line in *reason.
static GLuint compileShader(GLenum kind, const char* preamble, const char* body, std::string* reason)
{
    GLuint s = sdCreateShader(kind);
    const char* parts[2] = {preamble, body};
    sdShaderSource(s, 2, parts, nullptr);
    sdCompileShader(s);
    GLint ok = 0;
    sdGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (ok) return s;
    char log[512] = "";
    sdGetShaderInfoLog(s, sizeof log, nullptr, log);
    *reason = std::string("the shader did not compile: ") + firstLine(log);
    return 0;
}

// Two shader bodies compiled under preamble and linked; 0 with the reason.
static GLuint linkBodies(const char* preamble, const char* vertex, const char* fragment, std::string* reason)
{
    GLuint vs = compileShader(GL_VERTEX_SHADER, preamble, vertex, reason);
    GLuint fs = vs ? compileShader(GL_FRAGMENT_SHADER, preamble, fragment, reason) : 0;
    if (!fs) return 0;
    GLuint program = sdCreateProgram();
    sdAttachShader(program, vs);
    sdAttachShader(program, fs);
    sdBindAttribLocation(program, kPosition, "position");
    sdBindAttribLocation(program, kColour, "colour");
    sdLinkProgram(program);
    GLint ok = 0;
    sdGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok) return program;
    char log[512] = "";
    sdGetProgramInfoLog(program, sizeof log, nullptr, log);
    *reason = std::string("the shader program did not link: ") + firstLine(log);
    return 0;
}

unsigned doorLinkProgram(bool es, const char* vertex, const char* fragment, std::string* reason)
{
    return linkBodies(es ? kEsPreamble : kDesktopPreamble, vertex, fragment, reason);
}

// The program made and its uniforms found; false with the reason.
static bool makeProgram(const char* preamble, std::string* reason)
{
    sdProgram = linkBodies(preamble, kVertexShader, kFragmentShader, reason);
    if (!sdProgram) return false;
    sdMvpAt = sdGetUniformLocation(sdProgram, "modelviewProjection");
    sdEyeZAt = sdGetUniformLocation(sdProgram, "eyeZ");
    sdFogOnAt = sdGetUniformLocation(sdProgram, "fogOn");
    sdFogStartAt = sdGetUniformLocation(sdProgram, "fogStart");
    sdFogEndAt = sdGetUniformLocation(sdProgram, "fogEnd");
    sdFogColourAt = sdGetUniformLocation(sdProgram, "fogColour");
    sdViewportAt = sdGetUniformLocation(sdProgram, "viewport");
    sdCoverageOnAt = sdGetUniformLocation(sdProgram, "coverageOn");
    sdLineHalfAt = sdGetUniformLocation(sdProgram, "lineHalf");
    sdFogHidesAt = sdGetUniformLocation(sdProgram, "fogHides");
    sdUseProgram(sdProgram);
    return true;
}

// ---- Matrices ------------------------------------------------------------

static const int kStackDepth = 32;   // the GL's own modelview stack holds at least 32

struct MatrixStack {
    float m[kStackDepth][16];   // column-major, as the GL keeps them
    int top;
};

static MatrixStack sdProjection, sdModelview;
static MatrixStack* sdCurrent = &sdModelview;

static const float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// r = a b, column-major, in single precision as the GL multiplies.
static void multiply(const float* a, const float* b, float* r)
{
    for (int col = 0; col < 4; col++)
        for (int row = 0; row < 4; row++) {
            float s = 0.0f;
            for (int k = 0; k < 4; k++) s += a[4 * k + row] * b[4 * col + k];
            r[4 * col + row] = s;
        }
}

// The current stack's top multiplied on the right by b.
static void multiplyTop(const float* b)
{
    float* a = sdCurrent->m[sdCurrent->top];
    float r[16];
    multiply(a, b, r);
    memcpy(a, r, sizeof r);
}

static void shaderMatrixMode(unsigned mode)
{
    sdCurrent = mode == GD_PROJECTION ? &sdProjection : &sdModelview;
}

static void shaderLoadIdentity()
{
    memcpy(sdCurrent->m[sdCurrent->top], kIdentity, sizeof kIdentity);
}

static void shaderPushMatrix()
{
    if (sdCurrent->top + 1 >= kStackDepth) return;   // the GL's stack overflow: nothing pushed
    memcpy(sdCurrent->m[sdCurrent->top + 1], sdCurrent->m[sdCurrent->top], sizeof(float) * 16);
    sdCurrent->top++;
}

static void shaderPopMatrix()
{
    if (sdCurrent->top > 0) sdCurrent->top--;
}

static void shaderFrustum(double l, double r, double b, double t, double n, double f)
{
    float L = (float)l, R = (float)r, B = (float)b, T = (float)t, N = (float)n, F = (float)f;
    const float m[16] = {2.0f * N / (R - L), 0, 0, 0,
                         0, 2.0f * N / (T - B), 0, 0,
                         (R + L) / (R - L), (T + B) / (T - B), -(F + N) / (F - N), -1.0f,
                         0, 0, -(2.0f * F * N) / (F - N), 0};
    multiplyTop(m);
}

static void shaderOrtho(double l, double r, double b, double t, double n, double f)
{
    float L = (float)l, R = (float)r, B = (float)b, T = (float)t, N = (float)n, F = (float)f;
    const float m[16] = {2.0f / (R - L), 0, 0, 0,
                         0, 2.0f / (T - B), 0, 0,
                         0, 0, -2.0f / (F - N), 0,
                         -(R + L) / (R - L), -(T + B) / (T - B), -(F + N) / (F - N), 1.0f};
    multiplyTop(m);
}

static void shaderMultMatrixf(const float* m)
{
    multiplyTop(m);
}

static void shaderTranslatef(float x, float y, float z)
{
    float* a = sdCurrent->m[sdCurrent->top];
    for (int row = 0; row < 4; row++)
        a[12 + row] = a[row] * x + a[4 + row] * y + a[8 + row] * z + a[12 + row];
}

static void shaderGetFloatv(unsigned what, float* out)
{
    if (what == GD_PROJECTION_MATRIX) memcpy(out, sdProjection.m[sdProjection.top], 16 * sizeof(float));
    else if (what == GD_MODELVIEW_MATRIX) memcpy(out, sdModelview.m[sdModelview.top], 16 * sizeof(float));
    else glGetFloatv(what, out);
}

// ---- State and fog -------------------------------------------------------

static bool  sdFog = false;
static float sdFogStart = 0.0f, sdFogEnd = 1.0f, sdFogColour[3] = {0, 0, 0};
enum LineStyle { kSmooth, kAliased, kCoverage, kQuads };
static LineStyle sdStyle = kSmooth;    // MIRAZHUL_LINES: smooth, aliased, coverage or quads
static bool  sdQuads = false;          // smoothed lines are drawn as quads (gl/lines_quads.h)
static bool  sdSmoothAsked = false;    // the caller has line smoothing on
static float sdWidestAliased = 1.0f;   // the widest aliased line the GL draws
static bool  sdWideLines = false;      // the context draws lines wider than one pixel
static bool  sdEs = false;             // an OpenGL ES context (WebGL): no line smoothing, no context flags
static float sdColour[4] = {1, 1, 1, 1};

static void shaderEnable(unsigned cap)
{
    if (cap == GD_FOG) sdFog = true;
    else if (cap == GD_LINE_SMOOTH) {
        sdSmoothAsked = true;
        if (sdStyle == kSmooth && !sdEs) glEnable(cap);
    } else glEnable(cap);
}

static void shaderDisable(unsigned cap)
{
    if (cap == GD_FOG) sdFog = false;
    else if (cap == GD_LINE_SMOOTH) {
        sdSmoothAsked = false;
        if (!sdEs) glDisable(cap);
    } else glDisable(cap);
}

static void shaderHint(unsigned what, unsigned how)
{
    // The fog is computed for every fragment anyway; ES has no line smoothing.
    if (what != GD_FOG_HINT && (what != GD_LINE_SMOOTH_HINT || !sdEs)) glHint(what, how);
}

static float sdLineWidth = 1.0f;       // the width asked for, in pixels

static void shaderLineWidth(float pixels)
{
    sdLineWidth = pixels;
    if (sdStyle != kCoverage && (pixels <= 1.0f || sdWideLines)) glLineWidth(pixels);
}

static int sdViewport[4] = {0, 0, 1, 1};   // the viewport set last

static void shaderViewport(int x, int y, int w, int h)
{
    sdViewport[0] = x, sdViewport[1] = y, sdViewport[2] = w, sdViewport[3] = h;
    glViewport(x, y, w, h);
}

// In the coverage style, smoothed lines are drawn aliased and wide enough to
// hold the line and a pixel either side, the shader making each fragment's
// coverage its alpha; anything else drawn as it is.
static void readyPrimitive(GLenum primitive)
{
    if (sdStyle != kCoverage) return;
    bool line = primitive == GL_LINES || primitive == GL_LINE_LOOP || primitive == GL_LINE_STRIP;
    bool covered = line && sdSmoothAsked;
    sdUniform1i(sdCoverageOnAt, covered ? 1 : 0);
    if (!line) return;
    float width = covered ? ceilf(sdLineWidth) + 2.0f : sdLineWidth;
    glLineWidth(width < sdWidestAliased ? width : sdWidestAliased);
    sdUniform1f(sdLineHalfAt, 0.5f * sdLineWidth);
}

static void shaderFogi(unsigned, int) {}   // linear is the one mode the shader has

static void shaderFogf(unsigned what, float value)
{
    if (what == GD_FOG_START) sdFogStart = value;
    else if (what == GD_FOG_END) sdFogEnd = value;
}

static void shaderFogfv(unsigned what, const float* values)
{
    if (what == GD_FOG_COLOR) memcpy(sdFogColour, values, sizeof sdFogColour);
}

// The matrices and the fog into the program's uniforms, before a draw: the
// product of projection and modelview made here, as the fixed-function GL
// makes it, and the modelview's z row for the fog's distance.
static void sendUniforms()
{
    const float* m = sdModelview.m[sdModelview.top];
    float mvp[16];
    multiply(sdProjection.m[sdProjection.top], m, mvp);
    sdUniformMatrix4fv(sdMvpAt, 1, GL_FALSE, mvp);
    sdUniform4f(sdEyeZAt, m[2], m[6], m[10], m[14]);
    sdUniform1i(sdFogOnAt, sdFog ? 1 : 0);
    sdUniform1i(sdFogHidesAt, sdStyle == kCoverage ? 1 : 0);
    sdUniform1f(sdFogStartAt, sdFogStart);
    sdUniform1f(sdFogEndAt, sdFogEnd);
    sdUniform3f(sdFogColourAt, sdFogColour[0], sdFogColour[1], sdFogColour[2]);
    if (sdStyle == kCoverage) {
        // The window's rows counted from the top where the recording turned
        // the clip origin to the upper left.
        GLint origin = GL_LOWER_LEFT;
        if (gdClipControlOffered()) glGetIntegerv(GL_CLIP_ORIGIN, &origin);
        float y = (float)sdViewport[1], h = (float)sdViewport[3];
        if (origin == GL_UPPER_LEFT) y += h, h = -h;
        sdUniform4f(sdViewportAt, (float)sdViewport[0], y, (float)sdViewport[2], h);
    }
}

// ---- Batches: attribute arrays -------------------------------------------

static GLuint sdBatchArrays = 0;    // the vertex array object the batches draw with
static GLuint sdArrayBinding = 0;   // what the caller has bound as GL_ARRAY_BUFFER
static GLuint sdElementBinding = 0; // ... and as GL_ELEMENT_ARRAY_BUFFER

// One attribute array as the caller named it.
struct NamedArray {
    bool enabled;
    const void* at;     // offset into buffer, or a client pointer when buffer is 0
    GLuint buffer;
    int size, stride;   // floats a vertex, and from one to the next
};
static NamedArray sdArrays[2];         // by attribute
static GLuint sdClientCopies[3];       // stream buffers: position, colour, indices

static void shaderBindBuffer(unsigned target, unsigned name)
{
    if (target == GD_ARRAY_BUFFER) sdArrayBinding = name;
    if (target == GD_ELEMENT_ARRAY_BUFFER) sdElementBinding = name;
    glBindBuffer(target, name);
}

static void shaderEnableClientState(unsigned array)
{
    int a = array == GD_COLOR_ARRAY ? kColour : kPosition;
    sdArrays[a].enabled = true;
    sdEnableVertexAttribArray(a);
}

static void shaderDisableClientState(unsigned array)
{
    int a = array == GD_COLOR_ARRAY ? kColour : kPosition;
    sdArrays[a].enabled = false;
    sdDisableVertexAttribArray(a);
}

// Names attribute a's array; one in client memory is only noted, for the draw.
static void nameArray(int a, int size, unsigned type, int stride, const void* at)
{
    sdArrays[a] = {sdArrays[a].enabled, at, sdArrayBinding, size, stride ? stride / (int)sizeof(float) : size};
    if (sdArrayBinding) sdVertexAttribPointer(a, size, type, GL_FALSE, stride, at);
}

static void shaderVertexPointer(int size, unsigned type, int stride, const void* at)
{
    nameArray(kPosition, size, type, stride, at);
}

static void shaderColorPointer(int size, unsigned type, int stride, const void* at)
{
    nameArray(kColour, size, type, stride, at);
}

// Copies the arrays in client memory, vertices 0 .. count - 1 of three
// floats, into stream buffers and points the attributes at them.
static void copyClientArrays(int count)
{
    for (int a = 0; a < 2; a++) {
        if (!sdArrays[a].enabled || sdArrays[a].buffer) continue;
        glBindBuffer(GL_ARRAY_BUFFER, sdClientCopies[a]);
        glBufferData(GL_ARRAY_BUFFER, (GLsizeiptr)count * 3 * (GLsizeiptr)sizeof(float),
                     sdArrays[a].at, GL_STREAM_DRAW);
        sdVertexAttribPointer(a, 3, GL_FLOAT, GL_FALSE, 0, nullptr);
    }
    glBindBuffer(GL_ARRAY_BUFFER, sdArrayBinding);
}

// True when an enabled array is in client memory.
static bool clientArrays()
{
    return (sdArrays[0].enabled && !sdArrays[0].buffer) || (sdArrays[1].enabled && !sdArrays[1].buffer);
}

// Before a batch's draw: the uniforms, and the current colour for a vertex
// colour array that is off.
static void readyBatchDraw()
{
    sendUniforms();
    if (!sdArrays[kColour].enabled) sdVertexAttrib4f(kColour, sdColour[0], sdColour[1], sdColour[2], sdColour[3]);
}

// In the quads style a smoothed line is drawn as quads, from the arrays
// named (gl/lines_quads.h); false where it is not, or cannot be.
static bool drawnAsQuads(unsigned primitive, const QuadsArray& pos, const QuadsArray& col, unsigned indexBuffer,
                         const void* indices, int first, int n)
{
    bool line = primitive == GL_LINES || primitive == GL_LINE_LOOP || primitive == GL_LINE_STRIP;
    if (!sdQuads || !sdSmoothAsked || !line) return false;
    QuadsState state;
    const float* m = sdModelview.m[sdModelview.top];
    multiply(sdProjection.m[sdProjection.top], m, state.mvp);
    const float eyeZ[4] = {m[2], m[6], m[10], m[14]};
    memcpy(state.eyeZ, eyeZ, sizeof eyeZ);
    memcpy(state.viewport, sdViewport, sizeof sdViewport);
    GLint origin = GL_LOWER_LEFT;   // the recording's rows counted from the top, as the window has them
    if (gdClipControlOffered()) glGetIntegerv(GL_CLIP_ORIGIN, &origin);
    if (origin == GL_UPPER_LEFT) state.viewport[1] += state.viewport[3], state.viewport[3] = -state.viewport[3];
    state.lineWidth = sdLineWidth;
    state.fog = sdFog;
    state.fogStart = sdFogStart;
    state.fogEnd = sdFogEnd;
    memcpy(state.fogColour, sdFogColour, sizeof sdFogColour);
    memcpy(state.colour, sdColour, sizeof sdColour);
    bool drawn = quadsDrawLines(state, primitive, pos, col, indexBuffer, indices, first, n);
    sdUseProgram(sdProgram);
    sdBindVertexArray(sdBatchArrays);
    return drawn;
}

// A named array as the quads read it.
static QuadsArray quadsArray(int a)
{
    return {sdArrays[a].enabled, sdArrays[a].buffer, sdArrays[a].at, sdArrays[a].size, sdArrays[a].stride};
}

static void shaderDrawArrays(unsigned primitive, int first, int n)
{
    if (drawnAsQuads(primitive, quadsArray(kPosition), quadsArray(kColour), 0, nullptr, first, n)) return;
    readyBatchDraw();
    readyPrimitive(primitive);
    if (clientArrays()) copyClientArrays(first + n);
    glDrawArrays(primitive, first, n);
}

// Draws n indices at `at`, which are in client memory when no element buffer
// is bound, using only vertices lo .. hi (hi < lo: not known, then found
// from client indices where they are needed).
static void drawIndexed(unsigned primitive, int n, const void* at, long lo, long hi)
{
    if (drawnAsQuads(primitive, quadsArray(kPosition), quadsArray(kColour), sdElementBinding, at, 0, n)) return;
    readyBatchDraw();
    readyPrimitive(primitive);
    const uint32_t* clientIndices = sdElementBinding ? nullptr : (const uint32_t*)at;
    if (clientArrays()) {
        if (hi < lo && clientIndices)
            for (int i = 0; i < n; i++) hi = (long)clientIndices[i] > hi ? (long)clientIndices[i] : hi;
        copyClientArrays((int)hi + 1);
    }
    if (clientIndices) {
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, sdClientCopies[2]);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, (GLsizeiptr)n * (GLsizeiptr)sizeof(uint32_t),
                     clientIndices, GL_STREAM_DRAW);
        at = nullptr;
    }
    // The range spares the GL a pass over the indices to find it.
    if (hi >= lo && gdLoadRangeDrawing())
        glDrawRangeElements(primitive, (GLuint)lo, (GLuint)hi, n, GL_UNSIGNED_INT, at);
    else glDrawElements(primitive, n, GL_UNSIGNED_INT, at);
    if (clientIndices) glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

static void shaderDrawElements(unsigned primitive, int n, unsigned, const void* at)
{
    drawIndexed(primitive, n, at, 0, -1);
}

static void shaderDrawRangeElements(unsigned primitive, unsigned lo, unsigned hi, int n, unsigned,
                                    const void* at)
{
    drawIndexed(primitive, n, at, (long)lo, (long)hi);
}

// ---- Immediate mode ------------------------------------------------------

static GLuint sdStreamArrays = 0;      // immediate mode's vertex array object
static GLuint sdStream = 0;            // ... and its one stream buffer
static unsigned sdPrimitive = 0;       // between gdBegin and gdEnd
static std::vector<float> sdVertices;  // x y z r g b a each

static void shaderColor4f(float r, float g, float b, float a)
{
    sdColour[0] = r, sdColour[1] = g, sdColour[2] = b, sdColour[3] = a;
}

static void shaderBegin(unsigned primitive)
{
    sdPrimitive = primitive;
    sdVertices.clear();
}

static void shaderVertex3f(float x, float y, float z)
{
    const float v[7] = {x, y, z, sdColour[0], sdColour[1], sdColour[2], sdColour[3]};
    sdVertices.insert(sdVertices.end(), v, v + 7);
}

static void shaderVertex2f(float x, float y)
{
    shaderVertex3f(x, y, 0.0f);
}

// Quads made pairs of triangles: a b c, a c d.
static void quadsToTriangles()
{
    std::vector<float> quads;
    quads.swap(sdVertices);
    size_t n = quads.size() / 28;
    for (size_t q = 0; q < n; q++)
        for (int corner : {0, 1, 2, 0, 2, 3}) {
            const float* v = &quads[28 * q + 7 * corner];
            sdVertices.insert(sdVertices.end(), v, v + 7);
        }
}

// Where the context draws no line wider than a pixel, wider immediate
// lines (the overlay's strokes on a dense screen) become geometry: each
// segment a quad, its ends moved half the width to either side, square to
// the segment on the screen. The corners are placed in normalised device
// coordinates and drawn with identity matrices; the overlay that asks for
// wide strokes draws them without fog, which the corners do not keep.
static void linesToQuads(GLenum primitive)
{
    std::vector<float> lines;
    lines.swap(sdVertices);
    size_t n = lines.size() / 7;
    std::vector<size_t> ends;   // pairs of vertex numbers, a segment each
    if (primitive == GL_LINES) {
        for (size_t i = 0; i + 1 < n; i += 2) ends.insert(ends.end(), {i, i + 1});
    } else {
        for (size_t i = 0; i + 1 < n; i++) ends.insert(ends.end(), {i, i + 1});
        if (primitive == GL_LINE_LOOP && n > 2) ends.insert(ends.end(), {n - 1, 0});
    }
    GLint view[4] = {0, 0, 1, 1};
    glGetIntegerv(GL_VIEWPORT, view);
    float mvp[16];
    multiply(sdProjection.m[sdProjection.top], sdModelview.m[sdModelview.top], mvp);
    // A vertex in pixels on the screen (x, y) and its depth in device units.
    auto onScreen = [&](const float* v, float* out) {
        float c[4];
        for (int r = 0; r < 4; r++) c[r] = mvp[r] * v[0] + mvp[4 + r] * v[1] + mvp[8 + r] * v[2] + mvp[12 + r];
        float w = c[3] != 0.0f ? c[3] : 1.0f;
        out[0] = (c[0] / w * 0.5f + 0.5f) * (float)view[2];
        out[1] = (c[1] / w * 0.5f + 0.5f) * (float)view[3];
        out[2] = c[2] / w;
    };
    const float half = 0.5f * sdLineWidth;
    for (size_t s = 0; s + 1 < ends.size(); s += 2) {
        const float* a = &lines[7 * ends[s]];
        const float* b = &lines[7 * ends[s + 1]];
        float pa[3], pb[3];
        onScreen(a, pa);
        onScreen(b, pb);
        float dx = pb[0] - pa[0], dy = pb[1] - pa[1];
        float len = sqrtf(dx * dx + dy * dy);
        float nx = len > 0.0f ? -dy / len * half : 0.0f, ny = len > 0.0f ? dx / len * half : half;
        const float corners[4][3] = {{pa[0] + nx, pa[1] + ny, pa[2]}, {pa[0] - nx, pa[1] - ny, pa[2]},
                                     {pb[0] - nx, pb[1] - ny, pb[2]}, {pb[0] + nx, pb[1] + ny, pb[2]}};
        for (int corner : {0, 1, 2, 0, 2, 3}) {
            const float* colour = (corner < 2 ? a : b) + 3;
            const float v[7] = {corners[corner][0] / (float)view[2] * 2.0f - 1.0f,
                                corners[corner][1] / (float)view[3] * 2.0f - 1.0f, corners[corner][2],
                                colour[0], colour[1], colour[2], colour[3]};
            sdVertices.insert(sdVertices.end(), v, v + 7);
        }
    }
}

static void shaderEnd()
{
    if (sdVertices.size() >= 14) {
        const float* v = sdVertices.data();
        if (drawnAsQuads(sdPrimitive, {true, 0, v, 3, 7}, {true, 0, v + 3, 4, 7}, 0, nullptr, 0,
                         (int)(sdVertices.size() / 7)))
            return;
    }
    GLenum primitive = sdPrimitive;
    if (sdPrimitive == GD_QUADS) {
        quadsToTriangles();
        primitive = GL_TRIANGLES;
    }
    bool asGeometry = sdLineWidth > 1.0f && !sdWideLines && sdStyle != kCoverage &&
                      (primitive == GL_LINES || primitive == GL_LINE_LOOP || primitive == GL_LINE_STRIP);
    if (asGeometry) {
        linesToQuads(primitive);
        primitive = GL_TRIANGLES;
    }
    int count = (int)(sdVertices.size() / 7);
    if (count == 0) return;
    sendUniforms();
    readyPrimitive(primitive);
    if (asGeometry) {   // the corners are already where they go
        sdUniformMatrix4fv(sdMvpAt, 1, GL_FALSE, kIdentity);
        sdUniform4f(sdEyeZAt, 0.0f, 0.0f, 0.0f, 0.0f);
    }
    sdBindVertexArray(sdStreamArrays);
    glBindBuffer(GL_ARRAY_BUFFER, sdStream);
    glBufferData(GL_ARRAY_BUFFER, (GLsizeiptr)(sdVertices.size() * sizeof(float)), sdVertices.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(primitive, 0, count);
    glBindBuffer(GL_ARRAY_BUFFER, sdArrayBinding);
    sdBindVertexArray(sdBatchArrays);
}

// ---- Choosing the path ---------------------------------------------------

// The line style MIRAZHUL_LINES names, fallback where it names none; false
// for a name it does not know.
static bool readLineStyle(LineStyle fallback, std::string* reason)
{
    const char* style = getenv("MIRAZHUL_LINES");
    if (!style || !*style) sdStyle = fallback;
    else if (strcmp(style, "smooth") == 0) sdStyle = kSmooth;
    else if (strcmp(style, "aliased") == 0) sdStyle = kAliased;
    else if (strcmp(style, "coverage") == 0) sdStyle = kCoverage;
    else if (strcmp(style, "quads") == 0) sdStyle = kQuads;
    else {
        *reason = std::string("MIRAZHUL_LINES names no line style (smooth, aliased, coverage, quads): ") + style;
        return false;
    }
    return true;
}

// The vertex array objects and stream buffers, made once with the context.
static void makeArrays()
{
    sdGenVertexArrays(1, &sdStreamArrays);
    sdBindVertexArray(sdStreamArrays);
    glGenBuffers(1, &sdStream);
    glBindBuffer(GL_ARRAY_BUFFER, sdStream);
    sdEnableVertexAttribArray(kPosition);
    sdEnableVertexAttribArray(kColour);
    sdVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, 7 * sizeof(float), nullptr);
    sdVertexAttribPointer(kColour, 4, GL_FLOAT, GL_FALSE, 7 * sizeof(float),
                          (const void*)(3 * sizeof(float)));
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glGenBuffers(3, sdClientCopies);
    sdGenVertexArrays(1, &sdBatchArrays);
    sdBindVertexArray(sdBatchArrays);
    sdProjection.top = sdModelview.top = 0;
    memcpy(sdProjection.m[0], kIdentity, sizeof kIdentity);
    memcpy(sdModelview.m[0], kIdentity, sizeof kIdentity);
    sdCurrent = &sdModelview;
}

// Lines wider than a pixel: not in a forward-compatible core context, nor
// where the GL's widest line is one pixel.
static bool wideLinesOffered()
{
    GLint flags = 0;
    if (!sdEs && gdVersionAtLeast(3, 0)) glGetIntegerv(GL_CONTEXT_FLAGS, &flags);
    if (flags & GL_CONTEXT_FLAG_FORWARD_COMPATIBLE_BIT) return false;
    GLfloat range[2] = {1.0f, 1.0f};
    glGetFloatv(GL_ALIASED_LINE_WIDTH_RANGE, range);
    while (glGetError() != GL_NO_ERROR) {}
    return range[1] > 1.0f;
}

// Sets every call of the door that the shader path does its own way.
static void pointTheDoor()
{
    gdMatrixMode = shaderMatrixMode;
    gdLoadIdentity = shaderLoadIdentity;
    gdPushMatrix = shaderPushMatrix;
    gdPopMatrix = shaderPopMatrix;
    gdFrustum = shaderFrustum;
    gdOrtho = shaderOrtho;
    gdMultMatrixf = shaderMultMatrixf;
    gdTranslatef = shaderTranslatef;
    gdGetFloatv = shaderGetFloatv;
    gdEnable = shaderEnable;
    gdDisable = shaderDisable;
    gdHint = shaderHint;
    gdLineWidth = shaderLineWidth;
    gdFogi = shaderFogi;
    gdFogf = shaderFogf;
    gdFogfv = shaderFogfv;
    gdBegin = shaderBegin;
    gdEnd = shaderEnd;
    gdVertex2f = shaderVertex2f;
    gdVertex3f = shaderVertex3f;
    gdColor4f = shaderColor4f;
    gdEnableClientState = shaderEnableClientState;
    gdDisableClientState = shaderDisableClientState;
    gdVertexPointer = shaderVertexPointer;
    gdColorPointer = shaderColorPointer;
    gdDrawArrays = shaderDrawArrays;
    gdDrawElements = shaderDrawElements;
    gdDrawRangeElements = shaderDrawRangeElements;
    gdBindBuffer = shaderBindBuffer;
    gdViewport = shaderViewport;
    if (sdQuads) quadsWatchBuffers();
}

static GLFWwindow* sdMadeFor = nullptr;   // the context the program and arrays belong to
static bool sdMadeCompatible = false;     // ... and made for a compatibility context

// The shading language's version as major * 100 + minor (1.30: 130); 0 unknown.
static int shadingLanguageVersion()
{
    const char* text = (const char*)glGetString(GL_SHADING_LANGUAGE_VERSION);
    int major = 0, minor = 0;
    if (!text || sscanf(text, "%d.%d", &major, &minor) != 2) return 0;
    return major * 100 + (minor < 10 ? minor * 10 : minor);
}

// The path made on the current context, in the style MIRAZHUL_LINES names
// or else fallback; a compatibility context (GLSL 1.30, the coverage style's
// wide aliased lines) or a 3.2 core / ES one.
static bool useShader(bool compatible, LineStyle fallback, std::string* reason)
{
    GLFWwindow* context = glfwGetCurrentContext();
    if (context && context == sdMadeFor && compatible == sdMadeCompatible) {   // made already
        pointTheDoor();
        sdBindVertexArray(sdBatchArrays);
        sdUseProgram(sdProgram);
        return true;
    }
    if (!readLineStyle(fallback, reason)) return false;
    const char* version = (const char*)glGetString(GL_VERSION);
    bool es = version && strncmp(version, "OpenGL ES", 9) == 0;
    sdEs = es;
    if (compatible) {
        if (es || !gdVersionAtLeast(3, 0)) {
            *reason = std::string("the GL is version ") + (version ? version : "unknown");
            return false;
        }
        if (shadingLanguageVersion() < 130) {
            *reason = "the GL has no GLSL 1.30";
            return false;
        }
    } else if (!es && !gdVersionAtLeast(3, 2)) {
        *reason = std::string("the GL is version ") + (version ? version : "unknown");
        return false;
    }
    if (!gdLoadBufferFunctions()) {
        *reason = "the GL has no buffer objects";
        return false;
    }
    std::string missing;
    if (!fetchShaderCalls(&missing)) {
        *reason = "the GL has no " + missing;
        return false;
    }
    GLfloat range[2] = {1.0f, 1.0f};
    glGetFloatv(GL_ALIASED_LINE_WIDTH_RANGE, range);
    while (glGetError() != GL_NO_ERROR) {}
    sdWidestAliased = range[1];
    if (sdStyle == kCoverage && (es || range[1] < 3.0f)) {
        *reason = "the GL draws no aliased line 3 pixels wide";
        return false;
    }
    const char* preamble = es ? kEsPreamble : compatible ? kCompatibilityPreamble : kDesktopPreamble;
    if (!makeProgram(preamble, reason)) return false;
    makeArrays();
    GLint view[4] = {0, 0, 1, 1};
    glGetIntegerv(GL_VIEWPORT, view);
    memcpy(sdViewport, view, sizeof sdViewport);
    sdWideLines = wideLinesOffered();
    sdSmoothAsked = !es && glIsEnabled(GL_LINE_SMOOTH) == GL_TRUE;   // ES has no line smoothing to ask
    // Smoothed lines as quads where asked, and where the GL smooths none.
    sdQuads = !compatible && (sdStyle == kQuads || (sdStyle == kSmooth && es));
    std::string quadsWhy;
    if (sdQuads && !quadsMake(es, &quadsWhy)) {
        sdQuads = false;
        if (sdStyle == kQuads) {
            *reason = "no smoothed lines as quads: " + quadsWhy;
            return false;
        }
    }
    sdUseProgram(sdProgram);   // the path's own program, whatever the quads' making bound
    if (sdStyle == kCoverage) glDisable(GL_LINE_SMOOTH);
    sdMadeFor = context;
    sdMadeCompatible = compatible;
    pointTheDoor();
    return true;
}

bool gdUseShader(std::string* reason)
{
    return useShader(false, kSmooth, reason);
}

bool gdUseCoverage(std::string* reason)
{
    return useShader(true, kCoverage, reason);
}

bool gdSoftwareRenderer()
{
    const char* renderer = (const char*)glGetString(GL_RENDERER);
    if (!renderer) return false;
    std::string name(renderer);
    for (char& c : name) c = (char)tolower((unsigned char)c);
    for (const char* soft : {"llvmpipe", "softpipe", "swrast", "swiftshader", "software rasterizer"})
        if (name.find(soft) != std::string::npos) return true;
    return false;
}

// The door is this path's (not turned back to the fixed calls).
static bool shaderInUse()
{
    return gdFogf == shaderFogf;
}

bool gdMapsBuffers()
{
    return !(shaderInUse() && sdQuads);
}

float gdFogHidesBeyond()
{
    if (!shaderInUse() || !sdFog || sdStyle != kCoverage || !(sdFogEnd > sdFogStart) || !(sdFogEnd > 0.0f))
        return 0.0f;
    return sdFogEnd;
}
