// render/processor.h -- which vector lanes the fast forms of the world use.
//
// The ground and the cacti have fast forms that work several points at a
// time. Each comes as a portable form, plain C++ that any processor runs,
// and on x86-64 as twins in files of their own named for their instruction
// set (*_sse2.cpp four lanes, *_avx2.cpp eight lanes). Every form gives the
// same bits; the lanes only make it faster.
//
//   g_lanes            the widest lanes the fast forms use: 8 (AVX2),
//                      4 (SSE2) or 1 (no lanes, the portable forms). Set
//                      once before main from processorLanes(); each fast
//                      form reads it where it chooses between its twins.
//                      Lowered, it runs the narrower forms instead, which
//                      give the same bits.
//   processorLanes()   the widest lanes this build and this processor offer:
//                      1 wherever the build has no lane files (any processor
//                      but x86-64, or a build configured -DMIRAZHUL_SIMD=OFF)
#pragma once

extern int g_lanes;

int processorLanes();
