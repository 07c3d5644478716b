// terrain/height.h -- the ground height anywhere, craters included.
//
// terrainHeight(x, z) is the one source of ground height: a pure function of
// the horizontal position (world units), four settings of S (mountainFreq,
// mountainRough, mountainMinH, mountainMaxH) and the crater list. Layers:
// a three-octave base in -1..1, ridged ranges raised where one mask exceeds
// its threshold, an independent set pressed down where a second mask does,
// and craters that flatten everything back to the base and dig a bowl with
// a raised rim.
//
//   rangeRidge(x, z)   six-octave ridged profile of the ranges, 0..1
//   terrainHeight(x,z) ground height in world units
//   addCrater(c)       appends a crater; the list grows 32, 64, 128, ... and
//                      never shrinks. When it cannot grow the program saves
//                      its settings and exits (app/lifecycle.h).
#pragma once

struct Crater {
    float x, z;        // centre on the ground plane
    float radius;      // outer radius: relief pulled back to the base inside it
    float bowlRadius;  // radius of the bowl and of the raised rim around it
    float depth;       // depth of the bowl
};

extern Crater* g_craters;    // heap array, null until the first crater
extern int     g_nCraters;   // craters in use
extern int     g_craterCap;  // craters the array holds

// Most bytes the crater list may take (growth past it counts as memory that
// cannot be had); tests may lower it.
extern unsigned long long g_craterBudget;

float rangeRidge(float x, float z);
float terrainHeight(float x, float z);
void  addCrater(Crater c);
