// cacti/tube_ring.h -- what the tube sweep's ring writers share (internal).
//
// The sweep (cacti/tube.cpp) carries the frame along the path a block of
// points at a time and hands each block's rings, as RingFrames, to a ring
// writer: the portable one (cacti/tube_ring.cpp), or on x86-64 its twins
// four lanes (cacti/tube_sse2.cpp) or eight lanes (cacti/tube_avx2.cpp)
// wide. All write the same floats: ring vertex k of a frame is
// P + N (r c[k]) + B (r s[k]), each product and sum rounded in that order,
// the ring's vertices 0 .. sides - 1 in turn. The segments that join them
// are indices, which the sweep writes itself (cacti/tube.h).
//
//   unitCircles()          the cosines and sines of every side count 1..16
//   sweepRings(s, frames, count, sides)  the vertices of rings
//                          frames[1..count] into s, the portable writer;
//                          sweepRingsSse2 and sweepRingsAvx2 are its twins
//                          (x86-64 only), called only when g_lanes
//                          (render/processor.h) is at least 4 and 8
#pragma once
#include "render/vertexstream.h"

// Rings hold at most this many vertices.
const int kMaxSides = 16;

// Cosines and sines of a ring's vertex angles for one side count, padded
// with zeros to a whole number of four-lane loads.
struct UnitCircle {
    alignas(16) float c[kMaxSides];
    alignas(16) float s[kMaxSides];
};

// Everything one ring is made from: its point, the frame's normal and
// binormal there (each with a zero fourth lane), and its radius.
struct RingFrame {
    alignas(16) float p[4];
    alignas(16) float n[4];
    alignas(16) float b[4];
    float r;
};

const UnitCircle* unitCircles();
void sweepRings(VertexStream& s, const RingFrame* frames, int count, int sides);
void sweepRingsSse2(VertexStream& s, const RingFrame* frames, int count, int sides);
void sweepRingsAvx2(VertexStream& s, const RingFrame* frames, int count, int sides);
