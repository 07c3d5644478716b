// bombs/wobring.cpp -- one horizontal ring whose radius wobbles.
#include "bombs/explosion.h"

#include <cmath>             // Required for: sinf(), cosf()
#include "gl/door.h"         // Required for: GL calls through the door

// A closed loop of n points about (cx, cz) at height cy; the radius swings by
// amp of itself, freq times around the circle, shifted by phase.
void drawWobRing(int n, int freq, float cx, float cy, float cz, float radius,
                 float amp, float phase, Rgb colour, float alpha)
{
    if (radius <= 0.0f || alpha <= 0.0f) return;
    gdColor4f(colour.r, colour.g, colour.b, alpha);
    gdBegin(GD_LINE_LOOP);
    for (int i = 0; i < n; i++) {
        float a = (float)i * kTwoPi / (float)n;
        float r = radius * (1.0f + amp * sinf(a * (float)freq + phase));
        gdVertex3f(cx + r * cosf(a), cy, cz + r * sinf(a));
    }
    gdEnd();
}
