// render/vertexstream.cpp -- the start of a run, and its colours.
//
// The colours of a run are read only by the GL and mostly stay from rebuild
// to rebuild. Where the processor has lanes they go out as streaming stores
// in whole cache lines (render/vertexstream_sse2.cpp); the portable form is
// a plain loop. Both write the same floats.
#include "render/vertexstream.h"

#include "render/processor.h" // Required for: g_lanes

void streamBegin(VertexStream& s, float* dst, long floats)
{
    s.dst = dst;
    s.end = dst + floats;
    s.idx = nullptr;
    s.vertex = 0;
    streamBoxStart(s);
}

void fillColour(float* col, long from, long to, const Rgb& colour)
{
#ifdef MIRAZHUL_X86_LANES
    if (g_lanes >= 4) {
        fillColourSse2(col, from, to, colour);
        return;
    }
#endif
    for (float* c = col + 3 * from; c < col + 3 * to; c += 3) {
        c[0] = colour.r;
        c[1] = colour.g;
        c[2] = colour.b;
    }
}
