// tests/support/rangepoint.cpp -- a known spot under the mountains.
#include "rangepoint.h"

#include "terrain/noise.h"   // Required for: valnoise()

bool findRangePoint(float* px, float* pz)
{
    for (float z = 0; z < 4000; z += 25)
        for (float x = 0; x < 4000; x += 25)
            if (valnoise(0.006f * x, 0.006f * z) > 0.8f) { *px = x; *pz = z; return true; }
    *px = *pz = 0;
    return false;
}
