// bombs/bombs.cpp (stub, being written).
#include "bombs/bombs.h"
Bomb bombs[kBombSlots];
float rngDraw() { return 0.0f; }
void dropBomb() {}
void updateBombs(float) {}
