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
// pointCount >= 2 (fewer appends nothing); sides 1..16 (the cacti use 5, 7, 8
// or 10). When the batch cannot grow the tube stops where it is.
#pragma once
#include "render/batch.h"

void appendTube(LineBatch& batch, const Vec3* points, const float* radii,
                int pointCount, int sides, const Rgb& colour);
