// cacti/cactus.h -- the wire-frame geometry of one cactus.
//
// buildCactus(batch, x, z, dist) appends a cactus standing on the ground at
// (x, z): a tapering trunk with a rounded top, then up to 12 arms that leave
// it level, bend up through a quarter circle and rise. Height, arm count and
// every arm's heading, attachment and length come from latticeHash of the
// floored foot and the cactus settings of S, so every rebuild makes the same
// cactus; only the level of detail follows dist, the horizontal distance
// from the camera (below 90 near, below 160 middle, else far).
#pragma once
#include "render/batch.h"

void buildCactus(LineBatch& batch, float x, float z, float dist);
