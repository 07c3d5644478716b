// cacti/cactus.h -- the wire-frame geometry of one cactus.
//
// buildCactus(batch, x, z, dist) appends a cactus standing on the ground at
// (x, z): a tapering trunk with a rounded top, then up to 12 arms that leave
// it level, bend up through a quarter circle and rise. Height, arm count and
// every arm's heading, attachment and length come from latticeHash of the
// floored foot and the cactus settings of S, so every rebuild makes the same
// cactus; only the level of detail follows dist, the horizontal distance
// from the camera (below 90 near, below 160 middle, else far).
//
// Heights spread over a band around the middle of cactusMinSize..
// cactusMaxSize, cactusSizeVar times as wide as that range; the taller a
// cactus within its band, the more arms (none at the bottom, maxArms at the
// top, never more than kArmsCeiling). The trunk has 3..64 rings.
//
// Returns false when the batch could not grow (see cacti/tube.h); the
// cactus then ends where the batch ran out.
//
// For the field, which reserves and colours all its cacti at once:
//   cactusVertexCount(x, z, dist)   the vertices buildCactus would append,
//                                   worked out from the shape alone (no
//                                   ground height, no ring)
//   cactusCounts(x, z, dist, &v, &i)  those vertices and the indices of
//                                   their segments, at once
//   sweepCactus(s, x, z, dist)      the cactus's positions, in the same
//                                   order, into a VertexStream, and its
//                                   segments at the stream's indices
// Both read S as buildCactus does; sweepCactus may run on several threads
// at once (it reads S, the crater list and the ground, and writes only s).
//
// Shared by the fast and the plain forms, which do not make them faster:
//   cactusHeight(h, &t)     the height H of the cactus whose foot hashes to
//                           h (latticeHash(3 ix, 7 iz) of the floored foot):
//                           the low 16 bits of h place it in the band above,
//                           evenly from its bottom (0) to its top (0xFFFF);
//                           *t is its relative size in the band, 0..1, or
//                           0.5 where the band is 0.001 wide or less
//   cactusDetail(H, dist)   the level of detail of a cactus of height H at
//                           distance dist: trunk rings, trunk and arm sides
//   armCount(maxArms, t)    the arms of a cactus at relative size t 0..1 in
//                           its band: lround(maxArms t), clamped to
//                           0..maxArms, then to kArmsCeiling (state/settings.h)
//
// Plain form -- the literal cactus, kept to be read first and to hold the
// fast one to its vertices (see docs/ARCHITECTURE.md):
//   buildCactusPlain(b, x, z, dist)  buildCactus through appendTubePlain,
//                                    every angle's sine and cosine taken
//                                    where it is used
#pragma once
#include <cstdint>           // Required for: uint32_t

#include "render/vertexstream.h"
#include "render/batch.h"

// Level of detail of one cactus.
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
