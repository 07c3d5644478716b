// cacti/tube.h -- sweeps a wire-frame tube along a polyline.
//
// appendTube(batch, points, radii, pointCount, sides, colour) appends to
// batch a closed ring of `sides` vertices around every point (radius
// radii[i]) and the joins between corresponding vertices of consecutive
// rings, all in the one colour. The ring frame is carried along the path by
// parallel transport, so the tube does not twist where the path bends.
// Output order: ring 0; then for each further point its ring followed by its
// joins to the previous ring -- 2 * sides * (2 * pointCount - 1) vertices.
//
// Ring vertex k lies at angle (k * 6.2831855) / sides from the frame's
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
//   sweepTube(s, points, radii, pointCount, sides)
//                                        the tube's positions, in the same
//                                        order, into a VertexStream
//
// g_tubeWide: true when the rings are written eight lanes at a time with
// AVX2; set before main from what the processor offers. Tests clear it to
// check the four-lane SSE2 writer every x86-64 has. Both give the same bits.
#pragma once
#include "cacti/vertexstream.h"
#include "render/batch.h"

extern bool g_tubeWide;

bool appendTube(LineBatch& batch, const Vec3* points, const float* radii,
                int pointCount, int sides, const Rgb& colour);
int  tubeVertexCount(int pointCount, int sides);
void sweepTube(VertexStream& s, const Vec3* points, const float* radii,
               int pointCount, int sides);
