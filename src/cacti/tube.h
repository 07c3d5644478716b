// cacti/tube.h -- sweeps a wire-frame tube along a polyline.
//
// A tube is a closed ring of `sides` vertices around every point of its
// path (radius radii[i]), joined to the next ring vertex by vertex, in one
// colour. The ring frame is carried along by parallel transport, so the tube
// does not twist where the path bends; ring vertex k lies at angle k kTwoPi /
// sides from the frame's normal toward its binormal (on a vertical path +z
// and +x: vertex 0 is on the +z side). Each vertex is stored once, ring by
// ring (sides * pointCount), and the segments name them: ring 0's sides,
// then for each further point its ring's sides and its joins from the
// previous ring, sides * (2 pointCount - 1) in all. The fast forms are held
// to the plain one's vertices (docs/ARCHITECTURE.md;
// tests/test_cacti_exactness.cpp).
//
//   appendTube(batch, points, radii, pointCount, sides, colour)  appends the
//       tube; pointCount >= 2 and sides 1..16 (the cacti use 5, 7, 8, 10),
//       else nothing. False when the batch could not grow (render/batch.h):
//       the tube stops after its last whole ring and the caller adds nothing
//       more to that batch in this rebuild
//   tubeVertexCount(pointCount, sides), tubeIndexCount(pointCount, sides)
//       the vertices and indices one tube appends
//   sweepTube(s, points, radii, pointCount, sides)  its positions, in the
//       same order, into a stream, and its segments at the stream's indices
//       (render/vertexstream.h), for builders that reserve a run of tubes
//   appendTubePlain(...)  the plain form: a sine and cosine per ring vertex
//       and one checked segment at a time
#pragma once
#include "render/vertexstream.h"
#include "render/batch.h"

bool appendTube(LineBatch& batch, const Vec3* points, const float* radii,
                int pointCount, int sides, const Rgb& colour);
int  tubeVertexCount(int pointCount, int sides);
int  tubeIndexCount(int pointCount, int sides);
void sweepTube(VertexStream& s, const Vec3* points, const float* radii,
               int pointCount, int sides);

bool appendTubePlain(LineBatch& batch, const Vec3* points, const float* radii,
                     int pointCount, int sides, const Rgb& colour);
