// bombs/lathe.cpp -- a wobbling surface of revolution from an 8-level profile.
#include "bombs/explosion.h"

#include <cmath>             // Required for: sinf(), cosf()
#include "gl/door.h"         // Required for: GL calls through the door

const int   kLatheLevels  = 8;
const int   kLathePoints  = 48;   // points around each level ring
const int   kMeridianStep = 4;    // every 4th ring point carries a meridian: 12 of them
const float kLevelTwist   = 0.7f; // each level's wobble runs a little ahead of the one below

// The wobbled point of level k at angle a.
static void latheVertex(const float heights[8], const float radii[8], int k, float a,
                        int freq, float ax, float az, float amp, float phase)
{
    float r = radii[k] * (1.0f + amp * sinf(a * (float)freq + phase + kLevelTwist * (float)k));
    gdVertex3f(ax + r * cosf(a), heights[k], az + r * sinf(a));
}

// Level rings first, then meridian strips through the same ring points, the
// colour blending from level to level along each meridian.
void drawLathe(const float heights[8], const float radii[8], const Rgb colours[8],
               int freq, float ax, float az, float amp, float phase, float alpha)
{
    for (int k = 0; k < kLatheLevels; k++) {
        gdColor4f(colours[k].r, colours[k].g, colours[k].b, alpha);
        gdBegin(GD_LINE_LOOP);
        for (int j = 0; j < kLathePoints; j++)
            latheVertex(heights, radii, k, (float)j * kTwoPi / (float)kLathePoints,
                        freq, ax, az, amp, phase);
        gdEnd();
    }
    for (int j = 0; j < kLathePoints; j += kMeridianStep) {
        float a = (float)j * kTwoPi / (float)kLathePoints;
        gdBegin(GD_LINE_STRIP);
        for (int k = 0; k < kLatheLevels; k++) {
            gdColor4f(colours[k].r, colours[k].g, colours[k].b, alpha);
            latheVertex(heights, radii, k, a, freq, ax, az, amp, phase);
        }
        gdEnd();
    }
}
