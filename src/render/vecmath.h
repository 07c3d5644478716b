// render/vecmath.h -- the two three-float value types, their helpers and the
// clamp every value range is kept with.
//
// Vec3 is a position or direction in world units (y up, the ground is the
// x-z plane); Rgb is a colour with channels 0..1. Both are passed and
// returned by value.
//
//   hsv2rgb(h, s, v)        hue in turns (only its fraction counts, so 0 and 1
//                           are both red, -0.25 is 0.75), saturation and value
//                           0..1 -> colour
//   norm3(v)                unit vector along v, or (0, 1, 0) when v is
//                           shorter than 0.000001
//   rotateAround(v, a, ang) v turned by ang radians about the unit axis a
//                           through the origin (right-hand rule)
//   kPi, kTwoPi             half and whole turn in radians, rounded to float
//   clampLowFirst(v, lo, hi) v kept within lo..hi, the lower bound tested
//                           first: below lo gives lo, else above hi gives
//                           hi; a NaN stays NaN
//
// The small inline helpers below spell out each component's arithmetic so
// callers keep the world's order of operations visible.
#pragma once

const float kPi = 3.1415927f;
const float kTwoPi = 6.2831855f;

struct Vec3 { float x, y, z; };
struct Rgb  { float r, g, b; };

Rgb  hsv2rgb(float h, float s, float v);
Vec3 norm3(Vec3 v);
Vec3 rotateAround(Vec3 v, Vec3 a, float angle);

inline float clampLowFirst(float v, float lo, float hi)
{
    return v < lo ? lo : (v > hi ? hi : v);
}

inline Vec3 add3(Vec3 p, Vec3 q)    { return {p.x + q.x, p.y + q.y, p.z + q.z}; }
inline Vec3 sub3(Vec3 p, Vec3 q)    { return {p.x - q.x, p.y - q.y, p.z - q.z}; }
inline Vec3 scale3(Vec3 p, float k) { return {p.x * k, p.y * k, p.z * k}; }
inline float dot3(Vec3 p, Vec3 q)   { return p.x * q.x + p.y * q.y + p.z * q.z; }
inline Vec3 cross3(Vec3 p, Vec3 q)
{
    return {p.y * q.z - p.z * q.y, p.z * q.x - p.x * q.z, p.x * q.y - p.y * q.x};
}
