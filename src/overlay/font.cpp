// overlay/font.cpp (stub, being written).
#include "overlay/font.h"
Glyph glyphFor(int) { return {nullptr, 0}; }
void drawText(const char*, float, float, float) {}
