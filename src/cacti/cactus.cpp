// cacti/cactus.cpp (stub, being written).
#include "cacti/cactus.h"
void buildCactus(LineBatch&, float, float, float) {}
