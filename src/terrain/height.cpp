// terrain/height.cpp (stub, being written).
#include "terrain/height.h"
Crater* g_craters = nullptr;
int g_nCraters = 0;
int g_craterCap = 0;
unsigned long long g_craterBudget = 1ull << 30;
float rangeRidge(float, float) { return 0.0f; }
float terrainHeight(float, float) { return 0.0f; }
void addCrater(Crater) {}
