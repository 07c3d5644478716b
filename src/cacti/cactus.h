// cacti/cactus.h -- the wire-frame geometry of one cactus.
//
// A cactus stands on the ground at (x, z): a tapering trunk of 3..64 rings
// with a rounded top, then up to 12 arms that leave it level, bend up
// through a quarter circle and rise. Its height, arm count and every arm's
// heading, attachment and length come from latticeHash of the floored foot
// and the cactus settings of S, so every rebuild makes the same cactus; only
// the level of detail follows dist, the horizontal distance from the camera
// (below 90 near, below 160 middle, else far). Heights spread over a band
// around the middle of cactusMinSize..cactusMaxSize, cactusSizeVar times as
// wide as that range; the taller within its band, the more arms. The fast
// form is held to the plain one's vertices (docs/ARCHITECTURE.md).
//
//   buildCactus(batch, x, z, dist)  appends the cactus; false when the batch
//       could not grow (cacti/tube.h), the cactus ending where it ran out
//   cactusVertexCount(x, z, dist), cactusCounts(x, z, dist, &v, &i)  the
//       vertices (and indices) buildCactus would append, from the shape
//       alone, for the field, which reserves all its cacti at once
//   sweepCactus(s, x, z, dist)  the cactus's positions, in the same order,
//       into a stream, and its segments at the stream's indices; reads S,
//       the craters and the ground and writes only s, so several threads
//       may run it at once
//   cactusHeight(h, &t)  the height H of the cactus whose foot hashes to h
//       (latticeHash(3 ix, 7 iz)): h's low 16 bits place it in the band from
//       its bottom (0) to its top (0xFFFF); *t its place in the band 0..1,
//       or 0.5 where the band is 0.001 wide or less
//   cactusDetail(H, dist)  trunk rings, trunk and arm sides at distance dist
//   armCount(maxArms, t)  lround(maxArms t), clamped to 0..maxArms and then
//       to kArmsCeiling (state/settings.h)
//   buildCactusPlain(b, x, z, dist)  the plain form: buildCactus through
//       appendTubePlain, every angle's sine and cosine taken where used
#pragma once
#include <cstdint>           // Required for: uint32_t

#include "render/vertexstream.h"
#include "render/batch.h"

struct CactusDetail {
    int trunkPoints;
    int trunkSides;
    int armSides;
};

bool buildCactus(LineBatch& batch, float x, float z, float dist);
int  cactusVertexCount(float x, float z, float dist);
void cactusCounts(float x, float z, float dist, int* vertices, int* indices);
void sweepCactus(VertexStream& s, float x, float z, float dist);

float cactusHeight(uint32_t h, float* t);
CactusDetail cactusDetail(float H, float dist);
int  armCount(int maxArms, float t);

bool buildCactusPlain(LineBatch& batch, float x, float z, float dist);
