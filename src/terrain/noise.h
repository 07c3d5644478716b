// terrain/noise.h -- integer lattice hash and smooth value noise.
//
//   latticeHash(i, j)  32-bit hash of lattice point (i, j), computed in
//                      unsigned wrap-around arithmetic; every piece of world
//                      content (ground, cactus placement and shape) is drawn
//                      from it, never from a random state
//   latticeValue(i, j) the noise value at a lattice point: the hash's low 24
//                      bits / 16777215, in 0..1
//   valnoise(x, z)     smoothstep-interpolated value noise in 0..1 with its
//                      lattice at whole-number coordinates; floors round
//                      toward minus infinity (beyond +-2^31 and for NaN the
//                      lattice index is INT32_MIN)
//   valnoiseRow(u, count, v, out)
//                      out[k] = valnoise(u[k], v) for k < count, bit for
//                      bit; u must not decrease (a row of points marching
//                      along x). Faster than count calls because the points
//                      share the lattice values of their row
//   valnoisePoints(x, z, count, out)
//                      out[k] = valnoise(x[k], z[k]), as many lanes at a
//                      time as the processor has (render/processor.h)
//
// Plain form -- the literal arithmetic, kept to be read first and to hold
// the fast forms above to its bits (see docs/ARCHITECTURE.md):
//   valnoisePlain(x, z)  valnoise with floorf and four whole hashes
//
// Lane twins, x86-64 builds only (the choice is made inside the functions
// above; only they and the tests call these directly):
//   valnoiseRowSse2, valnoiseRowAvx2, valnoisePointsSse2, valnoisePointsAvx2
#pragma once
#include <cstdint>          // Required for: uint32_t, int32_t

uint32_t latticeHash(int32_t i, int32_t j);
float    latticeValue(int32_t i, int32_t j);
float    valnoise(float x, float z);
void     valnoiseRow(const float* u, int count, float v, float* out);
void     valnoisePoints(const float* x, const float* z, int count, float* out);

float    valnoisePlain(float x, float z);

void     valnoiseRowSse2(const float* u, int count, float v, float* out);
void     valnoiseRowAvx2(const float* u, int count, float v, float* out);
void     valnoisePointsSse2(const float* x, const float* z, int count, float* out);
void     valnoisePointsAvx2(const float* x, const float* z, int count, float* out);
