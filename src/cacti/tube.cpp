// cacti/tube.cpp (stub, being written).
#include "cacti/tube.h"
void appendTube(LineBatch&, const Vec3*, const float*, int, int, const Rgb&) {}
