// gl/lines_quads.cpp -- smoothed lines drawn as quads, six vertices a
// segment, their ends read from textures by vertex id (gl/lines_quads.h).
//
// The coverage follows the GL's own smoothed lines (Mesa's, held to them
// frame by frame): across the line, from the pixel centre's distance v to
// the line, clamp(half + 0.5 - v, 0, 1), so a one-pixel line lights the
// pixel it crosses fully and ramps out over the next one on either side;
// along it, the ends are square, ramping over the half pixel either side of
// each end, and a segment shorter than a pixel lights it by its length.
#include "gl/lines_quads.h"
#include "gl/glfuncs.h"      // Required for: GL types and calls, the buffer-object functions
#include "gl/shader_parts.h" // Required for: the door's compiler and linker

#include <cstdint>           // Required for: uint32_t, uintptr_t
#include <map>               // Required for: the mirrors by buffer
#include <vector>            // Required for: the indices of strips and loops

// ---- The GL 2.0 .. 3.0 calls, fetched one by one --------------------------

static PFNGLACTIVETEXTUREPROC        lqActiveTexture;
static PFNGLUSEPROGRAMPROC           lqUseProgram;
static PFNGLGETUNIFORMLOCATIONPROC   lqGetUniformLocation;
static PFNGLUNIFORMMATRIX4FVPROC     lqUniformMatrix4fv;
static PFNGLUNIFORM1IPROC            lqUniform1i;
static PFNGLUNIFORM1FPROC            lqUniform1f;
static PFNGLUNIFORM3FPROC            lqUniform3f;
static PFNGLUNIFORM4FPROC            lqUniform4f;
static PFNGLUNIFORM4IPROC            lqUniform4i;
static PFNGLGENVERTEXARRAYSPROC      lqGenVertexArrays;
static PFNGLBINDVERTEXARRAYPROC      lqBindVertexArray;

// Where each call is kept, and its name.
static const struct { GdProc* slot; const char* name; } kCalls[] = {
    {(GdProc*)&lqActiveTexture, "glActiveTexture"},
    {(GdProc*)&lqUseProgram, "glUseProgram"},
    {(GdProc*)&lqGetUniformLocation, "glGetUniformLocation"},
    {(GdProc*)&lqUniformMatrix4fv, "glUniformMatrix4fv"},
    {(GdProc*)&lqUniform1i, "glUniform1i"},
    {(GdProc*)&lqUniform1f, "glUniform1f"},
    {(GdProc*)&lqUniform3f, "glUniform3f"},
    {(GdProc*)&lqUniform4f, "glUniform4f"},
    {(GdProc*)&lqUniform4i, "glUniform4i"},
    {(GdProc*)&lqGenVertexArrays, "glGenVertexArrays"},
    {(GdProc*)&lqBindVertexArray, "glBindVertexArray"},
};

// ---- The program ---------------------------------------------------------

static const char* kQuadVertexShader = R"(
uniform highp sampler2D positionWords;
uniform highp sampler2D colourWords;
uniform highp usampler2D indexWords;
uniform int rowShift;             // a texture row holds 1 << rowShift words
uniform ivec4 arrays;             // position base and stride, colour base and stride, in words
uniform ivec4 segments;           // index base (-1: none), first vertex, colour size (0: colour), 0
uniform vec4 colour;
uniform mat4 modelviewProjection;
uniform vec4 eyeZ;
uniform vec4 viewport;
uniform float lineHalf;
flat out vec4 vEnds;              // the segment's two ends in window pixels
out vec4 vColour;
out float vEyeDistance;

ivec2 texel(int word) { return ivec2(word & ((1 << rowShift) - 1), word >> rowShift); }
float positionWord(int word) { return texelFetch(positionWords, texel(word), 0).r; }
float colourWord(int word) { return texelFetch(colourWords, texel(word), 0).r; }

vec3 positionOf(int v)
{
    int w = arrays.x + arrays.y * v;
    return vec3(positionWord(w), positionWord(w + 1), positionWord(w + 2));
}

vec4 colourOf(int v)
{
    if (segments.z == 0) return colour;
    int w = arrays.z + arrays.w * v;
    return vec4(colourWord(w), colourWord(w + 1), colourWord(w + 2), segments.z == 4 ? colourWord(w + 3) : 1.0);
}

vec2 onScreen(vec4 q) { return viewport.xy + (q.xy / q.w * 0.5 + 0.5) * viewport.zw; }

void main()
{
    int segment = gl_VertexID / 6;
    int corner = gl_VertexID - 6 * segment;
    int a, b;
    if (segments.x >= 0) {
        a = int(texelFetch(indexWords, texel(segments.x + 2 * segment), 0).r);
        b = int(texelFetch(indexWords, texel(segments.x + 2 * segment + 1), 0).r);
    } else {
        a = segments.y + 2 * segment;
        b = a + 1;
    }
    vec3 pa = positionOf(a), pb = positionOf(b);
    vec4 ca = colourOf(a), cb = colourOf(b);
    vec4 qa = modelviewProjection * vec4(pa, 1.0), qb = modelviewProjection * vec4(pb, 1.0);
    // The part of the segment in front of the near plane (z >= -w) alone is
    // placed on the screen.
    float da = qa.z + qa.w, db = qb.z + qb.w;
    if (da < 0.0 && db < 0.0) {
        gl_Position = vec4(0.0, 0.0, 2.0, 1.0);
        return;
    }
    if (da < 0.0 || db < 0.0) {
        float t = da / (da - db);
        vec3 p = mix(pa, pb, t);
        vec4 c = mix(ca, cb, t), q = mix(qa, qb, t);
        if (da < 0.0) { pa = p; ca = c; qa = q; } else { pb = p; cb = c; qb = q; }
    }
    vec2 sa = onScreen(qa), sb = onScreen(qb);
    vec2 along = sb - sa;
    float len = length(along);
    along = len > 0.0 ? along / len : vec2(1.0, 0.0);
    vec2 across = vec2(-along.y, along.x);
    // Corners 0 1 2, 0 2 3 of the quad a-, a+, b+, b-.
    bool atB = corner == 2 || corner == 4 || corner == 5;
    float side = (corner == 1 || corner == 2 || corner == 4) ? 1.0 : -1.0;
    float reach = lineHalf + 1.0;
    vec2 offset = (across * side + along * (atB ? 1.0 : -1.0)) * reach;
    vec4 q = atB ? qb : qa;
    gl_Position = q + vec4(offset / viewport.zw * 2.0 * q.w, 0.0, 0.0);
    vEnds = vec4(sa, sb);
    vColour = atB ? cb : ca;
    vEyeDistance = abs(dot(eyeZ, vec4(atB ? pb : pa, 1.0)));
}
)";

static const char* kQuadFragmentShader = R"(
flat in vec4 vEnds;
in vec4 vColour;
in float vEyeDistance;
uniform float lineHalf;
uniform int fogOn;
uniform float fogStart;
uniform float fogEnd;
uniform vec3 fogColour;
out vec4 fragColour;
void main()
{
    vec2 a = vEnds.xy, ab = vEnds.zw - vEnds.xy;
    vec2 p = gl_FragCoord.xy - a;
    float len = length(ab);
    vec2 along = len > 0.0 ? ab / len : vec2(1.0, 0.0);
    float u = dot(p, along), v = abs(dot(p, vec2(-along.y, along.x)));
    // Along the line, the share of the pixel's width the segment spans: a
    // ramp over the half pixel either side of each end, and no more than
    // the segment's length for one shorter than a pixel.
    float spanned = min(u + 0.5, len) - max(u - 0.5, 0.0);
    float cover = clamp(lineHalf + 0.5 - v, 0.0, 1.0) * clamp(spanned, 0.0, 1.0);
    if (cover <= 0.0) discard;
    vec4 c = vColour;
    c.a *= cover;
    if (fogOn != 0) {
        float f = clamp((fogEnd - vEyeDistance) / (fogEnd - fogStart), 0.0, 1.0);
        c.rgb = mix(fogColour, c.rgb, f);
    }
    fragColour = c;
}
)";

static GLuint lqProgram = 0;
static GLuint lqArrays = 0;        // a vertex array object with no arrays: the vertex ids are all it reads
static GLint  lqRowShiftAt, lqArraysAt, lqSegmentsAt, lqColourAt, lqMvpAt, lqEyeZAt, lqViewportAt;
static GLint  lqLineHalfAt, lqFogOnAt, lqFogStartAt, lqFogEndAt, lqFogColourAt;
static int    lqRowShift = 11;     // words a texture row holds: 1 << lqRowShift
static long   lqMaxRows = 2048;    // rows a texture may have

// ---- Mirrors of the buffers ----------------------------------------------

struct Mirror {
    GLuint texture;
    bool   integers;               // 32-bit unsigned integers (an element buffer), else floats
    long   words;                  // what the buffer holds, in four-byte words
    bool   usable;                 // the texture holds it (false: too large)
};

static std::map<unsigned, Mirror> lqMirrors;   // by buffer object
static Mirror lqStreamVertices = {0, false, 0, false};   // client arrays and immediate mode
static Mirror lqStreamColours = {0, false, 0, false};
static Mirror lqStreamIndices = {0, true, 0, false};

// The texture's size for words, in rows; false when it would be too large.
static bool allocate(Mirror* m, long words)
{
    long rows = words > 0 ? ((words - 1) >> lqRowShift) + 1 : 1;
    m->words = words;
    m->usable = rows <= lqMaxRows;
    if (!m->texture) {
        glGenTextures(1, &m->texture);
        glBindTexture(GL_TEXTURE_2D, m->texture);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
    glBindTexture(GL_TEXTURE_2D, m->texture);
    if (!m->usable) rows = 1;
    glTexImage2D(GL_TEXTURE_2D, 0, m->integers ? GL_R32UI : GL_R32F, 1 << lqRowShift, (GLsizei)rows, 0,
                 m->integers ? GL_RED_INTEGER : GL_RED, m->integers ? GL_UNSIGNED_INT : GL_FLOAT, nullptr);
    return m->usable;
}

// Words from .. to of the mirror given from data: a part row, whole rows, a
// part row.
static void upload(const Mirror& m, long from, long to, const void* data)
{
    if (!m.usable || !data) return;
    glBindTexture(GL_TEXTURE_2D, m.texture);
    const long width = 1L << lqRowShift;
    const char* at = (const char*)data;
    while (from < to) {
        long column = from & (width - 1), row = from >> lqRowShift;
        long rows = column == 0 ? (to - from) / width : 0;
        long words = rows > 0 ? rows * width : (to - from < width - column ? to - from : width - column);
        glTexSubImage2D(GL_TEXTURE_2D, 0, (GLint)column, (GLint)row, (GLsizei)(rows > 0 ? width : words),
                        (GLsizei)(rows > 0 ? rows : 1), m.integers ? GL_RED_INTEGER : GL_RED,
                        m.integers ? GL_UNSIGNED_INT : GL_FLOAT, at);
        at += words * 4;
        from += words;
    }
}

// The buffer bound to target now.
static unsigned boundTo(unsigned target)
{
    GLenum binding = target == GD_ELEMENT_ARRAY_BUFFER ? GL_ELEMENT_ARRAY_BUFFER_BINDING
                     : target == GD_ARRAY_BUFFER       ? GL_ARRAY_BUFFER_BINDING
                                                       : GL_COPY_WRITE_BUFFER_BINDING;
    GLint name = 0;
    glGetIntegerv(binding, &name);
    return (unsigned)name;
}

static void mirrorBufferData(unsigned target, ptrdiff_t bytes, const void* data, unsigned usage)
{
    glBufferData(target, bytes, data, usage);
    unsigned name = boundTo(target);
    if (!name) return;
    Mirror& m = lqMirrors[name];
    m.integers = target == GD_ELEMENT_ARRAY_BUFFER;
    if (allocate(&m, (long)(bytes / 4))) upload(m, 0, m.words, data);
}

static void mirrorBufferSubData(unsigned target, ptrdiff_t offset, ptrdiff_t bytes, const void* data)
{
    glBufferSubData(target, offset, bytes, data);
    auto m = lqMirrors.find(boundTo(target));
    if (m == lqMirrors.end()) return;
    long from = (long)(offset / 4), to = (long)((offset + bytes) / 4);
    upload(m->second, from, to < m->second.words ? to : m->second.words, data);
}

static void mirrorDeleteBuffers(int n, const unsigned* names)
{
    for (int i = 0; i < n; i++) {
        auto m = lqMirrors.find(names[i]);
        if (m == lqMirrors.end()) continue;
        glDeleteTextures(1, &m->second.texture);
        lqMirrors.erase(m);
    }
    glDeleteBuffers(n, names);
}

// What a mapping writes passes no mirror: the caller keeps its arrays itself.
static void* refuseMapping(unsigned, ptrdiff_t, ptrdiff_t, unsigned) { return nullptr; }

void quadsWatchBuffers()
{
    gdBufferData = mirrorBufferData;
    gdBufferSubData = mirrorBufferSubData;
    gdDeleteBuffers = mirrorDeleteBuffers;
    gdMapBufferRange = refuseMapping;
}

// ---- Making it -----------------------------------------------------------

bool quadsMake(bool es, std::string* reason)
{
    // A new context: the mirrors' textures went with the one before.
    lqMirrors.clear();
    lqStreamVertices.texture = lqStreamColours.texture = lqStreamIndices.texture = 0;
    for (const auto& call : kCalls) {
        *call.slot = gdProcAddress(call.name);
        if (!*call.slot) {
            *reason = std::string("the GL has no ") + call.name;
            return false;
        }
    }
    lqProgram = doorLinkProgram(es, kQuadVertexShader, kQuadFragmentShader, reason);
    if (!lqProgram) return false;
    lqRowShiftAt = lqGetUniformLocation(lqProgram, "rowShift");
    lqArraysAt = lqGetUniformLocation(lqProgram, "arrays");
    lqSegmentsAt = lqGetUniformLocation(lqProgram, "segments");
    lqColourAt = lqGetUniformLocation(lqProgram, "colour");
    lqMvpAt = lqGetUniformLocation(lqProgram, "modelviewProjection");
    lqEyeZAt = lqGetUniformLocation(lqProgram, "eyeZ");
    lqViewportAt = lqGetUniformLocation(lqProgram, "viewport");
    lqLineHalfAt = lqGetUniformLocation(lqProgram, "lineHalf");
    lqFogOnAt = lqGetUniformLocation(lqProgram, "fogOn");
    lqFogStartAt = lqGetUniformLocation(lqProgram, "fogStart");
    lqFogEndAt = lqGetUniformLocation(lqProgram, "fogEnd");
    lqFogColourAt = lqGetUniformLocation(lqProgram, "fogColour");
    lqUseProgram(lqProgram);
    lqUniform1i(lqGetUniformLocation(lqProgram, "positionWords"), 0);
    lqUniform1i(lqGetUniformLocation(lqProgram, "colourWords"), 1);
    lqUniform1i(lqGetUniformLocation(lqProgram, "indexWords"), 2);
    GLint most = 2048;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &most);
    for (lqRowShift = 11; lqRowShift < 14 && (2L << lqRowShift) <= most;) lqRowShift++;
    lqMaxRows = most;
    lqGenVertexArrays(1, &lqArrays);
    return true;
}

// ---- Drawing -------------------------------------------------------------

// The mirror an array reads and its first word there: its buffer's, or
// stream filled with vertices 0 .. count - 1 of client memory. Null when
// there is none that holds it.
static const Mirror* source(const QuadsArray& a, int count, Mirror* stream, long* base)
{
    if (a.buffer) {
        auto m = lqMirrors.find(a.buffer);
        *base = (long)((uintptr_t)a.at / 4);
        return m != lqMirrors.end() && m->second.usable && !m->second.integers ? &m->second : nullptr;
    }
    *base = 0;
    long words = (long)count * a.stride;
    if (allocate(stream, words)) upload(*stream, 0, words, a.at);
    return stream->usable ? stream : nullptr;
}

// The colours' mirror and first word: the positions' own where both come
// interleaved from one client array (immediate mode), else as source gives.
static const Mirror* colourSource(const QuadsArray& col, const QuadsArray& pos, const Mirror* positions,
                                  int count, long* base)
{
    long gap = (long)((const float*)col.at - (const float*)pos.at);
    if (!col.buffer && !pos.buffer && col.stride == pos.stride && gap > 0 && gap < pos.stride) {
        *base = gap;
        return positions;
    }
    return source(col, count, &lqStreamColours, base);
}

// The segments' indices, two a segment, for a strip or a loop of n vertices
// from first (or of n indices at `given`).
static std::vector<uint32_t> segmentsOf(unsigned primitive, const uint32_t* given, int first, int n)
{
    std::vector<uint32_t> ends;
    auto vertex = [&](int i) { return given ? given[i] : (uint32_t)(first + i); };
    for (int i = 0; i + 1 < n; i++) ends.insert(ends.end(), {vertex(i), vertex(i + 1)});
    if (primitive == GL_LINE_LOOP && n > 2) ends.insert(ends.end(), {vertex(n - 1), vertex(0)});
    return ends;
}

// The index mirror and base for the draw; segments counted in *count. A
// base of -1: the vertices from first in order, no indices.
static const Mirror* indexSource(unsigned primitive, unsigned indexBuffer, const void* indices, int first,
                                 int n, long* base, int* count)
{
    *count = n / 2;
    *base = -1;
    if (primitive == GL_LINES && !indexBuffer && !indices) return &lqStreamIndices;   // not read
    if (primitive == GL_LINES && indexBuffer) {
        auto m = lqMirrors.find(indexBuffer);
        *base = (long)((uintptr_t)indices / 4);
        return m != lqMirrors.end() && m->second.usable && m->second.integers ? &m->second : nullptr;
    }
    std::vector<uint32_t> ends;
    if (primitive == GL_LINES) ends.assign((const uint32_t*)indices, (const uint32_t*)indices + n);
    else if (indexBuffer) return nullptr;   // strips and loops come from immediate mode only
    else ends = segmentsOf(primitive, (const uint32_t*)indices, first, n);
    *count = (int)(ends.size() / 2);
    *base = 0;
    if (allocate(&lqStreamIndices, (long)ends.size())) upload(lqStreamIndices, 0, (long)ends.size(), ends.data());
    return lqStreamIndices.usable ? &lqStreamIndices : nullptr;
}

// The highest vertex the draw reads: for client arrays, what is copied.
static int verticesRead(unsigned indexBuffer, const void* indices, int first, int n)
{
    if (indexBuffer) return 0;
    if (!indices) return first + n;   // from buffers only (a client array with buffer indices is not drawn so)
    uint32_t most = 0;
    for (int i = 0; i < n; i++) most = ((const uint32_t*)indices)[i] > most ? ((const uint32_t*)indices)[i] : most;
    return (int)most + 1;
}

// The program's uniforms from the door's state.
static void sendState(const QuadsState& s)
{
    lqUniform1i(lqRowShiftAt, lqRowShift);
    lqUniformMatrix4fv(lqMvpAt, 1, GL_FALSE, s.mvp);
    lqUniform4f(lqEyeZAt, s.eyeZ[0], s.eyeZ[1], s.eyeZ[2], s.eyeZ[3]);
    lqUniform4f(lqViewportAt, (float)s.viewport[0], (float)s.viewport[1], (float)s.viewport[2],
                (float)s.viewport[3]);
    lqUniform1f(lqLineHalfAt, 0.5f * s.lineWidth);
    lqUniform4f(lqColourAt, s.colour[0], s.colour[1], s.colour[2], s.colour[3]);
    lqUniform1i(lqFogOnAt, s.fog ? 1 : 0);
    lqUniform1f(lqFogStartAt, s.fogStart);
    lqUniform1f(lqFogEndAt, s.fogEnd);
    lqUniform3f(lqFogColourAt, s.fogColour[0], s.fogColour[1], s.fogColour[2]);
}

bool quadsDrawLines(const QuadsState& state, unsigned primitive, const QuadsArray& pos,
                    const QuadsArray& col, unsigned indexBuffer, const void* indices, int first, int n)
{
    if (!pos.enabled || n < 2) return pos.enabled;
    int read = verticesRead(indexBuffer, indices, first, n);
    long posBase = 0, colBase = 0, indexBase = -1;
    int segmentCount = 0;
    const Mirror* positions = source(pos, read, &lqStreamVertices, &posBase);
    const Mirror* colours = positions && col.enabled ? colourSource(col, pos, positions, read, &colBase) : positions;
    const Mirror* ends = indexSource(primitive, indexBuffer, indices, first, n, &indexBase, &segmentCount);
    if (!positions || !colours || !ends) return false;
    if (segmentCount <= 0) return true;

    lqUseProgram(lqProgram);
    lqBindVertexArray(lqArrays);
    sendState(state);
    lqUniform4i(lqArraysAt, (int)posBase, pos.stride, (int)colBase, col.stride);
    lqUniform4i(lqSegmentsAt, (int)indexBase, first, col.enabled ? col.size : 0, 0);
    const Mirror* bound[3] = {positions, colours, ends};
    for (int unit = 2; unit >= 0; unit--) {
        lqActiveTexture(GL_TEXTURE0 + unit);
        glBindTexture(GL_TEXTURE_2D, bound[unit]->texture);
    }
    glDrawArrays(GL_TRIANGLES, 0, 6 * segmentCount);
    for (int unit = 2; unit >= 0; unit--) {
        lqActiveTexture(GL_TEXTURE0 + unit);
        glBindTexture(GL_TEXTURE_2D, 0);
    }
    return true;
}
