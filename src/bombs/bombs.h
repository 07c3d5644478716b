// bombs/bombs.h -- the bomb table, the drop, the fall and the impact.
//
// bombs holds 48 slots: free (active 0), falling (exploded 0) or exploding
// (exploded 1, age counting up to 12 s). dropBomb() fills the lowest free
// slot -- or, all busy, the one with the greatest age -- with a bomb high
// above a random point ahead of the camera, drawing three values from g_rng.
// updateBombs(dt) ages explosions, frees them at 12 s, and accelerates
// falling bombs down at 120 units/s^2; at impact it appends the crater,
// which the same frame's mesh stages show (the crater count is in their keys);
// g_bombSeconds adds up the time updateBombs took, all frames together.
//
//   rngDraw()  advances g_rng (state/runstate.h) and returns a value 0..1
//   dropBombAt(x, z)  the autopilot's drop: a bomb, as dropBomb makes one,
//              that bursts at ground point (x, z), its hue the one value it
//              draws from g_rng; returns its slot
//   bombFallSeconds()  how long a bomb dropped now falls before it bursts,
//              seconds (the fall's height is set by S.mountainMaxH)
//   bombCrater(b)  the crater bomb b digs where it bursts
#pragma once
#include "render/vecmath.h"
#include "terrain/height.h"   // Required for: Crater

struct Bomb {
    unsigned char active;    // the slot is in use
    unsigned char exploded;  // 0 while falling, 1 from the impact on
    float x, z;              // ground position, and the explosion's axis
    float y;                 // height while falling; groundY after impact
    float fallSpeed;         // downward speed, units per second
    float groundY;           // ground height sampled at the drop
    float age;               // seconds since impact
    float size;              // blast size: crater and cloud scale with it
    Rgb   color;             // the explosion's colour
};

const int   kBombSlots = 48;
const float kBurnSeconds = 12.0f;   // an explosion frees its slot after this long
extern Bomb bombs[kBombSlots];
extern double g_bombSeconds;   // seconds spent in updateBombs so far

float rngDraw();
void  dropBomb();
int   dropBombAt(float x, float z);
float bombFallSeconds();
Crater bombCrater(const Bomb& b);
void  updateBombs(float dt);
