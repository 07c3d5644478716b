// render/vertexstream.h -- writing a run of batch positions, and colours, at memory speed.
//
// A cactus rebuild writes tens of megabytes that it never reads again, so
// its positions go straight to their place in the batch, ring by ring, with
// wide stores that may spill a few floats past the ring (the next ring's
// stores overwrite them): no float is staged and copied twice. Only near the
// run's end, where a spill would land on what follows, does a ring go to
// s.spare first and then exactly into place. Nothing outside [dst, dst +
// floats) is touched. One thread uses a stream at a time; two streams may
// write neighbouring runs of one array from two threads.
//
//   streamBegin(s, dst, floats)  a run of `floats` floats at dst (any
//       float-aligned address: a batch's positions at the first vertex)
//   streamIndices(s, idx, firstVertex)  where the run's segments go and the
//       batch's number of its first vertex; a writer moves s.idx and
//       s.vertex past what it wrote
//   streamNearEnd(s)  a ring written at s.dst could spill past the end
//   streamSpace(s)    where the next floats go; up to kStreamSlackFloats may
//       be written there, spill included
//   streamAdvance(s, n)  n floats written at streamSpace belong to the run
//   streamRoom(s), streamSkip(s, n)  the floats left, and n floats written
//       straight at s.dst (for a writer of many rings that all fit)
//   streamBoxStart(s)  the stream's box starts empty: the ring writers take
//       every position they write into it (s.lo, s.hi, and each coordinate
//       times zero summed in s.zeros, which stays 0 while all are finite),
//       so that a builder has the box of what it wrote since without
//       reading it back; streamBegin starts it too
//   streamBoxTake(s, lo, hi, zeros)  takes a writer's box into the stream's
//   fillColour(col, from, to, colour)  colour into vertices from..to-1 of
//       col; fillColourSse2 (x86-64 only) with streaming stores that bypass
//       the cache, since only the GL reads the colours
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
    float lo[3], hi[3];   // the box of the positions since streamBoxStart
    float zeros;          // their coordinates times zero, summed
};

inline void streamBoxStart(VertexStream& s)
{
    for (int a = 0; a < 3; a++) {
        s.lo[a] = __builtin_inff();
        s.hi[a] = -__builtin_inff();
    }
    s.zeros = 0.0f;
}

inline void streamBoxTake(VertexStream& s, const float lo[3], const float hi[3], float zeros)
{
    for (int a = 0; a < 3; a++) {
        s.lo[a] = lo[a] < s.lo[a] ? lo[a] : s.lo[a];
        s.hi[a] = hi[a] > s.hi[a] ? hi[a] : s.hi[a];
    }
    s.zeros += zeros;
}

void streamBegin(VertexStream& s, float* dst, long floats);

inline void streamIndices(VertexStream& s, uint32_t* idx, uint32_t firstVertex)
{
    s.idx = idx;
    s.vertex = firstVertex;
}

inline bool streamNearEnd(const VertexStream& s)
{
    return s.end - s.dst < kStreamSlackFloats;
}

inline float* streamSpace(VertexStream& s)
{
    return streamNearEnd(s) ? s.spare : s.dst;
}

inline void streamAdvance(VertexStream& s, int n)
{
    if (streamNearEnd(s)) memcpy(s.dst, s.spare, (size_t)n * sizeof(float));
    s.dst += n;
}

inline long streamRoom(const VertexStream& s)
{
    return (long)(s.end - s.dst);
}

inline void streamSkip(VertexStream& s, long n)
{
    s.dst += n;
}

void fillColour(float* col, long from, long to, const Rgb& colour);
void fillColourSse2(float* col, long from, long to, const Rgb& colour);
