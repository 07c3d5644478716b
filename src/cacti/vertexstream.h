// cacti/vertexstream.h -- writing a run of batch positions, and colours, at memory speed.
//
// A cactus rebuild writes tens of megabytes that it never reads again, so
// its stores should go to memory whole cache lines at a time, bypassing the
// cache, instead of fetching each line first. A VertexStream stages the
// floats of a run of vertices in a small aligned buffer and sends every
// completed 64-byte line out as streaming stores; only the partial lines at
// the two ends of the run are written with ordinary stores. Nothing outside
// [dst, dst + floats written) is touched.
//
//   streamBegin(s, dst)   starts a run at dst, the position array of a batch
//                         at the first vertex to write (any float-aligned
//                         address)
//   streamSpace(s)        where the next floats go; up to kStreamSlackFloats
//                         may be written there before streamAdvance, and one
//                         16-byte store may spill a lane past them
//   streamAdvance(s, n)   n floats were written at streamSpace
//   streamEnd(s)          writes out what is staged and orders the streamed
//                         stores before anything after (another thread
//                         joining this one then sees them)
//   fillColour(col, from, to, colour)
//                         writes colour into vertices from..to-1 of the
//                         colour array col, streaming as above
//
// Used by one thread at a time; two streams may write neighbouring runs of
// one array from two threads.
#pragma once
#include "render/vecmath.h"

// One ring of 16 sides with its joins, in floats, and a spilled lane.
const int kStreamSlackFloats = 4 * 16 * 3 + 4;
// Staged floats that trigger sending the completed lines out.
const int kStreamStageFloats = 2048;

struct VertexStream {
    float* dst;    // batch address of stage[skip]
    int    skip;   // floats of stage[0..] before the run's start (first line only)
    int    fill;   // floats staged, counted from stage[0]
    alignas(64) float stage[kStreamStageFloats + kStreamSlackFloats + 16];
};

void streamBegin(VertexStream& s, float* dst);
void streamFlush(VertexStream& s);
void streamEnd(VertexStream& s);

// Where the next floats go.
inline float* streamSpace(VertexStream& s)
{
    return s.stage + s.fill;
}

// Counts n floats written at streamSpace, sending lines out when enough are staged.
inline void streamAdvance(VertexStream& s, int n)
{
    s.fill += n;
    if (s.fill >= kStreamStageFloats) streamFlush(s);
}

void fillColour(float* col, long from, long to, const Rgb& colour);
