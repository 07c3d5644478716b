// bombs/explosion.cpp (stub, being written).
#include "bombs/explosion.h"
void drawBombs() {}
void drawWobRing(int, int, float, float, float, float, float, float, Rgb, float) {}
void drawLathe(const float[8], const float[8], const Rgb[8], int, float, float, float, float, float) {}
