// cacti/field.cpp (stub, being written).
#include "cacti/field.h"
CactusCacheKey ck = {};
void updateCactusField() {}
