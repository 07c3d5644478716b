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
//   heightParams()     the settings-derived constants of the height field,
//                      read from S now
//   terrainHeightRow(x, count, z, p, craters, n, out)
//                      out[k] = the height at (x[k], z) under constants p
//                      with only the given craters, for a row of increasing
//                      x[k], much faster than point by point: the row shares
//                      its lattice values. A caller that knows the other
//                      craters cannot reach the row passes the rest, in list
//                      order, and gets the very same bits as terrainHeight
//   cratersNear(in, count, xMin, xMax, zMin, zMax, out)
//                      copies to out, in list order, the craters of in that
//                      may reach the box; the others are certain to leave
//                      every point in it untouched. Returns how many.
//   addCrater(c)       appends a crater; the list grows 32, 64, 128, ... and
//                      never shrinks. When it cannot grow the program saves
//                      its settings and exits (state/runstate.h).
//
// Plain forms -- the literal arithmetic, one point at a time, kept to be
// read first and to hold the fast forms above to its bits (see
// docs/ARCHITECTURE.md):
//   rangeRidgePlain(x, z)     rangeRidge, one noise call per octave
//   terrainHeightPlain(x, z)  terrainHeight, every crater tested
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

// Most bytes the crater list may take: growth past it counts as memory that
// cannot be had; a lower budget makes that limit reachable.
extern unsigned long long g_craterBudget;

// Constants of the height field derived from S; see heightParams().
struct HeightParams {
    float lo, hi;          // range mask threshold and its top
    float ridgeFreq[8];    // ridge octave frequencies (six used)
    float rough;           // S.mountainRough
    float minH, spanH;     // S.mountainMinH, S.mountainMaxH - S.mountainMinH
};

float rangeRidge(float x, float z);
HeightParams heightParams();
float terrainHeight(float x, float z);
void  terrainHeightRow(const float* x, int count, float z, const HeightParams& p,
                       const Crater* craters, int nCraters, float* out);
int   cratersNear(const Crater* in, int count, float xMin, float xMax,
                  float zMin, float zMax, Crater* out);
void  addCrater(Crater c);

float rangeRidgePlain(float x, float z);
float terrainHeightPlain(float x, float z);
