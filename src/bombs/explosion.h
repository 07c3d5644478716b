// bombs/explosion.h -- falling bomb markers and mushroom clouds.
//
// drawBombs() is the explosion stage of the frame, drawn in the world's
// projection and view. When any slot is active it switches fog off and the
// blend function to additive for the whole pass and restores both once at
// the end; with no active slot it touches no GL state. A falling bomb draws a
// trail and two crossed diamonds; an exploding one, by its age, a fireball,
// two ground shock rings, three rising rings, the stem, the cap and a rolling
// ring around the cap.
//
//   drawWobRing(n, freq, cx, cy, cz, radius, amp, phase, colour, alpha)
//       one horizontal GL_LINE_LOOP of n points whose radius wobbles by
//       amp (a fraction of it) at freq waves per turn; nothing when radius or
//       alpha is not positive
//   drawLathe(heights, radii, colours, freq, ax, az, amp, phase, alpha)
//       a wobbling surface of revolution about the vertical axis (ax, az):
//       8 level rings of 48 points and 12 meridian strips
#pragma once
#include "render/vecmath.h"

void drawBombs();
void drawWobRing(int n, int freq, float cx, float cy, float cz, float radius,
                 float amp, float phase, Rgb colour, float alpha);
void drawLathe(const float heights[8], const float radii[8], const Rgb colours[8],
               int freq, float ax, float az, float amp, float phase, float alpha);
