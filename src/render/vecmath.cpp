// render/vecmath.cpp -- colour conversion, normalising and axis rotation.
//
// All three are pure value functions in single precision; the order of each
// expression is the world's, so every caller sees bit-identical colours and
// directions on every run.
#include "render/vecmath.h"

#include <cmath>             // Required for: floorf(), sqrtf(), sincosf()

// Shorter than this a vector has no usable direction.
static const float kMinNormLength = 1e-6f;

// Colour of hue h (turns; only the fraction counts), saturation s, value v.
Rgb hsv2rgb(float h, float s, float v)
{
    float h6 = (h - floorf(h)) * 6.0f;
    float fi = floorf(h6);
    int i = (int)fi;
    float f = h6 - fi;
    // A hue a hair below a whole turn rounds h6 up to exactly 6: sector 0.
    int sector = i % 6;
    float p = v * (1.0f - s);
    float q = v * (1.0f - f * s);
    float t = v * (1.0f - (1.0f - f) * s);
    switch (sector) {
    case 1:  return {q, v, p};
    case 2:  return {p, v, t};
    case 3:  return {p, q, v};
    case 4:  return {t, p, v};
    case 5:  return {v, p, q};
    default: return {v, t, p};
    }
}

// Unit vector along v; straight up when v is too short to say.
Vec3 norm3(Vec3 v)
{
    float len = sqrtf(v.x * v.x + v.y * v.y + v.z * v.z);
    if (len < kMinNormLength) return {0.0f, 1.0f, 0.0f};
    float k = 1.0f / len;
    return {v.x * k, v.y * k, v.z * k};
}

// v turned by angle radians about the unit axis a (Rodrigues' formula).
Vec3 rotateAround(Vec3 v, Vec3 a, float angle)
{
    float sn, cs;
    sincosf(angle, &sn, &cs);
    float k = dot3(a, v) * (1.0f - cs);
    Vec3 c = cross3(a, v);
    return {v.x * cs + c.x * sn + a.x * k,
            v.y * cs + c.y * sn + a.y * k,
            v.z * cs + c.z * sn + a.z * k};
}
