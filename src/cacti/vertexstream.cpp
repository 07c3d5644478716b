// cacti/vertexstream.cpp -- staged streaming stores of whole cache lines.
//
// A streaming store that fills only part of a line costs the memory a read
// and a merge, and one that meets an ordinary store to the same line forces
// it out early; both are many times dearer than a whole line. So the stage
// keeps the batch's line alignment, only whole lines go out streamed, and the
// ragged ends of a run go out as ordinary stores.
#include "cacti/vertexstream.h"

#include <cstdint>          // Required for: uintptr_t
#include <cstring>          // Required for: memcpy(), memmove()
#include <emmintrin.h>      // Required for: _mm_stream_ps(), _mm_sfence()

static const int kLineFloats = 16;   // a 64-byte cache line

void streamBegin(VertexStream& s, float* dst)
{
    s.dst = dst;
    s.skip = (int)(((uintptr_t)dst & 63) / sizeof(float));
    s.fill = s.skip;
}

// Streams stage line `line` (its 16 floats all ours) to the batch.
static void streamLine(VertexStream& s, int line)
{
    const float* src = s.stage + line * kLineFloats;
    float* to = s.dst + (line * kLineFloats - s.skip);
    _mm_stream_ps(to, _mm_load_ps(src));
    _mm_stream_ps(to + 4, _mm_load_ps(src + 4));
    _mm_stream_ps(to + 8, _mm_load_ps(src + 8));
    _mm_stream_ps(to + 12, _mm_load_ps(src + 12));
}

// Sends out every completed line and keeps the ragged rest staged.
void streamFlush(VertexStream& s)
{
    int lines = s.fill / kLineFloats;
    if (lines == 0) return;
    int line = 0;
    if (s.skip > 0) {   // the run's first line is shared with what lies before it
        memcpy(s.dst, s.stage + s.skip, (size_t)(kLineFloats - s.skip) * sizeof(float));
        line = 1;
    }
    for (; line < lines; line++) streamLine(s, line);
    int done = lines * kLineFloats;
    s.dst += done - s.skip;
    s.skip = 0;
    s.fill -= done;
    memmove(s.stage, s.stage + done, (size_t)s.fill * sizeof(float));
}

void streamEnd(VertexStream& s)
{
    streamFlush(s);
    if (s.fill > s.skip)   // the last, partial line, shared with what follows
        memcpy(s.dst, s.stage + s.skip, (size_t)(s.fill - s.skip) * sizeof(float));
    s.dst += s.fill - s.skip;
    s.fill = s.skip = 0;
    _mm_sfence();
}

void fillColour(float* col, long from, long to, const Rgb& colour)
{
    const float rgb[3] = {colour.r, colour.g, colour.b};
    float* c = col + 3 * from;
    float* end = col + 3 * to;
    int phase = 0;   // which of r, g, b goes to c
    while (c < end && ((uintptr_t)c & 63) != 0) {
        *c++ = rgb[phase];
        phase = phase == 2 ? 0 : phase + 1;
    }
    // Three lines hold a whole number of colours (192 bytes = 16 of them),
    // so a three-line pattern repeats.
    alignas(16) float pattern[3 * kLineFloats];
    for (int k = 0; k < 3 * kLineFloats; k++) pattern[k] = rgb[(phase + k) % 3];
    __m128 p[12];
    for (int k = 0; k < 12; k++) p[k] = _mm_load_ps(pattern + 4 * k);
    for (; end - c >= 3 * kLineFloats; c += 3 * kLineFloats)
        for (int k = 0; k < 12; k++) _mm_stream_ps(c + 4 * k, p[k]);
    int k = 0;
    while (c < end) *c++ = pattern[k++];
    _mm_sfence();
}
