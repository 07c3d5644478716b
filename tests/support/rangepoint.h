// tests/support/rangepoint.h -- a known spot under the mountains, for the
// tests and the benchmarks.
//
// findRangePoint(px, pz) is the first point of a 25-unit scan of 0..4000 x
// 0..4000 where the raised ranges' mask noise (terrain/noise.h) passes 0.8,
// full at the default settings. False, and (0, 0), if the scan finds none.
#pragma once

bool findRangePoint(float* px, float* pz);
