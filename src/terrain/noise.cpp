// terrain/noise.cpp (stub, being written).
#include "terrain/noise.h"
uint32_t latticeHash(int32_t, int32_t) { return 0; }
float latticeValue(int32_t, int32_t) { return 0.0f; }
float valnoise(float, float) { return 0.0f; }
