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
//                      toward minus infinity
#pragma once
#include <cstdint>          // Required for: uint32_t, int32_t

uint32_t latticeHash(int32_t i, int32_t j);
float    latticeValue(int32_t i, int32_t j);
float    valnoise(float x, float z);

// out[k] = valnoise(u[k], v) for k < count, bit for bit; u must not
// decrease (a row of points marching along x). Faster than count calls
// because the points share the lattice values of their row.
void     valnoiseRow(const float* u, int count, float v, float* out);

// True when the noise's eight-lane AVX2 forms are used: set before main
// from what the processor offers; tests clear it to check the four-lane
// SSE2 forms every x86-64 has. Both give the same bits.
extern bool g_noiseWide;
