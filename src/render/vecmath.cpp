// render/vecmath.cpp (stub, being written).
#include "render/vecmath.h"
Rgb hsv2rgb(float, float, float v) { return {v, v, v}; }
Vec3 norm3(Vec3 v) { return v; }
Vec3 rotateAround(Vec3 v, Vec3, float) { return v; }
