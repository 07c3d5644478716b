// gl/lines_quads.h -- smoothed lines drawn as quads, for a GL that smooths
// no line of its own (WebGL 2, OpenGL ES 3.0); the door's shader path
// (gl/door_shader.cpp) draws its smoothed lines through it in the quads
// style. Only the door's files include it.
//
// Each segment is six vertices, two triangles, drawn without instancing and
// without attributes: the vertex shader finds its segment and corner from
// gl_VertexID, reads the segment's two indices and their ends' positions and
// colours from textures, and places the corners half the line's width and a
// pixel of ramp beside the line on the screen, and a pixel of ramp beyond
// each end. The fragment shader makes the pixel's coverage of the line,
// from its centre's distance to the segment in window pixels, its alpha,
// and fogs the colour as the door's own program does. The textures are
// mirrors of the buffer objects the lines come from: every buffer given
// data (gdBufferData, gdBufferSubData) while the style is on is copied, four
// bytes a texel, into a texture of its own (32-bit floats for vertex
// arrays, 32-bit unsigned integers for element arrays), since WebGL reads
// no buffer from a shader and binds no element buffer to another target.
// Mappings are refused while the style is on (gdMapBufferRange gives null,
// so the batches stay on the heap and reach the GL through gdBufferData),
// as what is written through a mapping never passes the mirror.
//
//   quadsMake(es, &reason)  the program and its textures on the current
//                          context (GLSL 1.50, or 3.00 es), left bound;
//                          false with the reason
//   quadsWatchBuffers()    points gdBufferData, gdBufferSubData,
//                          gdDeleteBuffers and gdMapBufferRange at the
//                          mirroring ones
//   quadsDrawLines(state, primitive, pos, col, indexBuffer, indices, first,
//                          n)  draws lines (GL_LINES, GL_LINE_STRIP,
//                          GL_LINE_LOOP) as quads: the n vertices from
//                          first (indexBuffer 0 and indices null), or n
//                          indices at indices (an offset into indexBuffer,
//                          or client memory when indexBuffer is 0). Leaves its own program
//                          and vertex array object bound; false, with
//                          nothing drawn, where an array has no mirror or
//                          is too large for one
#pragma once
#include <string>            // Required for: the reason the quads cannot be had

// What the door's state gives a draw.
struct QuadsState {
    float mvp[16];          // projection times modelview, column-major
    float eyeZ[4];          // the modelview's z row: the fog's distance
    int   viewport[4];      // x, y, width, height in pixels
    float lineWidth;        // in pixels
    bool  fog;
    float fogStart, fogEnd, fogColour[3];
    float colour[4];        // the current colour, for no colour array
};

// One attribute array as the caller named it.
struct QuadsArray {
    bool        enabled;
    unsigned    buffer;     // 0: at is client memory
    const void* at;         // offset into buffer, or the client array
    int         size;       // floats a vertex (3, or 4 for a colour with alpha)
    int         stride;     // floats from one vertex to the next
};

bool quadsMake(bool es, std::string* reason);
void quadsWatchBuffers();
bool quadsDrawLines(const QuadsState& state, unsigned primitive, const QuadsArray& pos,
                    const QuadsArray& col, unsigned indexBuffer, const void* indices, int first, int n);
