// render/vertexstream.h -- writing a run of batch positions, and colours, at memory speed.
//
// A cactus rebuild writes tens of megabytes that it never reads again. Its
// positions go straight to their place in the batch as the rings are
// worked out, ring by ring, with wide stores that may spill a few floats
// past the ring (the next ring's stores overwrite them), so that no float
// is staged and copied a second time. Only near the end of the run, where
// a spill would land on what follows it, does a ring go to a spare buffer
// first and from there exactly into place. Nothing outside [dst, dst +
// floats) is touched.
//
//   streamBegin(s, dst, floats)
//                         starts a run of `floats` floats at dst, the
//                         position array of a batch at the first vertex to
//                         write (any float-aligned address)
//   streamSpace(s)        where the next floats go; up to kStreamSlackFloats
//                         may be written there before streamAdvance, spilled
//                         floats included
//   streamAdvance(s, n)   n floats were written at streamSpace and belong to
//                         the run
//   streamIndices(s, idx, firstVertex)
//                         where the run's segments go: the index array at
//                         the first index to write, and the number of the
//                         run's first vertex in the batch. A writer of
//                         segments puts them at s.idx, naming vertices from
//                         s.vertex on, and moves both past what it wrote
//   streamRoom(s), streamSkip(s, n)
//                         the floats left in the run, and n floats written
//                         straight at s.dst, all of them within that room
//   fillColour(col, from, to, colour)
//                         writes colour into vertices from..to-1 of the
//                         colour array col; where the processor has SSE2
//                         with streaming stores (fillColourSse2, x86-64
//                         builds only), which bypass the cache: the colours
//                         are read only by the GL, and mostly stay from
//                         rebuild to rebuild
//
// Used by one thread at a time; two streams may write neighbouring runs of
// one array from two threads.
#pragma once
#include <cstdint>          // Required for: uint32_t
#include <cstring>          // Required for: memcpy()

#include "render/vecmath.h"

// One ring of 16 sides with its joins, in floats, and a spilled lane.
const int kStreamSlackFloats = 4 * 16 * 3 + 4;

struct VertexStream {
    float* dst;    // where the next float of the run goes
    float* end;    // just past the run
    uint32_t* idx;    // where the next segment's two indices go
    uint32_t vertex;  // the batch's number of the vertex at dst
    float spare[kStreamSlackFloats];   // a ring too near the end to spill
};

void streamBegin(VertexStream& s, float* dst, long floats);

// Where the run's segments go, and the number of its first vertex.
inline void streamIndices(VertexStream& s, uint32_t* idx, uint32_t firstVertex)
{
    s.idx = idx;
    s.vertex = firstVertex;
}

// True when a ring written at dst could spill past the run's end.
inline bool streamNearEnd(const VertexStream& s)
{
    return s.end - s.dst < kStreamSlackFloats;
}

// Where the next floats go.
inline float* streamSpace(VertexStream& s)
{
    return streamNearEnd(s) ? s.spare : s.dst;
}

// Counts n floats written at streamSpace, copying them in if they were spared.
inline void streamAdvance(VertexStream& s, int n)
{
    if (streamNearEnd(s)) memcpy(s.dst, s.spare, (size_t)n * sizeof(float));
    s.dst += n;
}

// Floats left in the run: a writer of many rings at once may write straight
// at s.dst when all of them, spill included, fit, and then streamSkip them.
inline long streamRoom(const VertexStream& s)
{
    return (long)(s.end - s.dst);
}

// Counts n floats written straight at s.dst.
inline void streamSkip(VertexStream& s, long n)
{
    s.dst += n;
}

void fillColour(float* col, long from, long to, const Rgb& colour);
void fillColourSse2(float* col, long from, long to, const Rgb& colour);
