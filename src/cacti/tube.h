// cacti/tube.h -- sweeps a wire-frame tube along a polyline.
//
// appendTube(batch, points, radii, pointCount, sides, colour) appends to
// batch a closed ring of `sides` vertices around every point (radius
// radii[i]) and the joins between corresponding vertices of consecutive
// rings, all in the one colour. The ring frame is carried along the path by
// parallel transport, so the tube does not twist where the path bends.
// Each ring vertex is stored once (sides * pointCount vertices, ring by
// ring) and the segments name them: ring 0's sides; then for each further
// point its ring's sides followed by its joins from the previous ring --
// sides * (2 * pointCount - 1) segments, in that order.
//
// Ring vertex k lies at angle (k * kTwoPi) / sides from the frame's
// normal toward its binormal. On a vertical path the normal is +z and the
// binormal +x, so vertex 0 is on the +z side.
//
// pointCount >= 2 and sides 1..16 (the cacti use 5, 7, 8 or 10); anything
// else appends nothing. Returns false when the batch could not grow (its
// memory budget, render/batch.h): the tube then stops after its last whole
// ring and the caller should add nothing more to that batch in this rebuild.
//
// For builders that reserve and colour a whole run of tubes themselves:
//   tubeVertexCount(pointCount, sides)   the vertices one tube appends
//   tubeIndexCount(pointCount, sides)    the indices of its segments
//   sweepTube(s, points, radii, pointCount, sides)
//                                        the tube's positions, in the same
//                                        order, into a VertexStream, and
//                                        its segments at the stream's
//                                        indices (streamIndices)
//
// Plain form -- the literal sweep, kept to be read first and to hold the
// fast one to its vertices (see docs/ARCHITECTURE.md):
//   appendTubePlain(...)  appendTube with a sine and cosine per ring vertex
//                         and one checked segment at a time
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
