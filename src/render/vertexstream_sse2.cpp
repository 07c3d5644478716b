// render/vertexstream_sse2.cpp -- a run's colours in whole streamed lines
// (SSE2): the twin of fillColour's plain loop (render/vertexstream.cpp).
//
// A streaming store that fills only part of a line costs the memory a read
// and a merge, and one that meets an ordinary store to the same line forces
// it out early; both are many times dearer than a whole line. So colours go
// out streamed only in whole, aligned lines, and the ragged ends of a run as
// ordinary stores. Positions are written with ordinary stores: measured,
// staging them for streamed lines cost more in copying than it saved.
#include "render/vertexstream.h"

#include <cstdint>          // Required for: uintptr_t
#include <emmintrin.h>      // Required for: _mm_stream_ps(), _mm_sfence()

static const int kLineFloats = 16;   // a 64-byte cache line

void fillColourSse2(float* col, long from, long to, const Rgb& colour)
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
