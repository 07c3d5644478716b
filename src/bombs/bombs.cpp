// bombs/bombs.cpp -- the bomb table, the drop, the fall and the impact.
#include "bombs/bombs.h"

#include <cmath>             // Required for: sinf(), cosf(), fmaxf(), sqrtf()

#include "render/vecmath.h"  // Required for: clampLowFirst()
#include "state/settings.h"  // Required for: S, g_viewRadius
#include "state/runstate.h"  // Required for: g_rng, stageClock()
#include "state/camera.h"    // Required for: camPos, camYaw
#include "terrain/height.h"  // Required for: terrainHeight(), addCrater()

// Constants
const float kDropSpread   = 1.1f;    // heading spread: 0.55 rad either side of the view
const float kSizePerMaxH  = 20.0f;   // blast size per unit of mountain height
const float kDropHeight   = 0.55f;   // start height above ground, per unit of size
const float kMinDrop      = 160.0f;  // small bombs still fall long enough to be seen
const float kGravity      = 120.0f;  // units/s^2
const float kCraterRadius = 0.5f;    // crater sizes per unit of blast size
const float kBowlRadius   = 0.16f;
const float kBowlDepth    = 0.12f;
const float kMinDepth     = 20.0f;   // even a size-0 bomb leaves a visible dent
const float kMaxDepth     = 130.0f;  // the largest bombs stop digging deeper

Bomb bombs[kBombSlots];
double g_bombSeconds = 0.0;

// One step of the drop generator: the next value of g_rng, scaled to 0..1.
float rngDraw()
{
    g_rng = g_rng * 1664525u + 1013904223u;
    return (float)(g_rng >> 8) / 16777215.0f;
}

// The slot a new bomb goes into: the lowest free one, else the explosion
// that has burned longest (the lowest index among equal ages).
static int chooseSlot()
{
    for (int i = 0; i < kBombSlots; i++)
        if (!bombs[i].active) return i;
    int best = 0;
    for (int i = 1; i < kBombSlots; i++)
        if (bombs[i].age > bombs[best].age) best = i;
    return best;
}

// Fills slot b with a new bomb high above (x, z), its colour of hue hue.
static void placeBomb(Bomb& b, float x, float z, float hue)
{
    b.x = x;
    b.z = z;
    b.groundY = terrainHeight(b.x, b.z);
    b.size = kSizePerMaxH * S.mountainMaxH;
    b.y = b.groundY + fmaxf(kDropHeight * b.size, kMinDrop);
    b.fallSpeed = 0.0f;
    b.age = 0.0f;
    b.active = 1;
    b.exploded = 0;
    b.color = hsv2rgb(hue, 0.85f, 1.0f);
}

// Puts a new bomb high above a random point ahead of the camera, between
// half and all of the render distance away.
void dropBomb()
{
    float r1 = rngDraw();
    float r2 = rngDraw();
    float r3 = rngDraw();
    Bomb& b = bombs[chooseSlot()];

    float heading = camYaw + (r1 - 0.5f) * kDropSpread;
    float R = g_viewRadius;
    float distance = R / 2.0f + r2 * (R - R / 2.0f);
    placeBomb(b, camPos.x + distance * sinf(heading), camPos.z - distance * cosf(heading), r3);
}

int dropBombAt(float x, float z)
{
    float hue = rngDraw();
    int slot = chooseSlot();
    placeBomb(bombs[slot], x, z, hue);
    return slot;
}

// The fall is speed first, then height, at 120 units/s^2: close to the
// free fall's sqrt(2 h / g) at any frame rate.
float bombFallSeconds()
{
    float height = fmaxf(kDropHeight * kSizePerMaxH * S.mountainMaxH, kMinDrop);
    return sqrtf(2.0f * height / kGravity);
}

Crater bombCrater(const Bomb& b)
{
    float depth = clampLowFirst(kBowlDepth * b.size, kMinDepth, kMaxDepth);
    return {b.x, b.z, kCraterRadius * b.size, kBowlRadius * b.size, depth};
}

// The bomb has reached its ground: it becomes an explosion and digs its
// crater. The crater count is part of both meshes' keys, so this frame's
// mesh stages, which run after the bombs, already show it.
static void explode(Bomb& b)
{
    b.y = b.groundY;
    b.exploded = 1;
    b.age = 0.0f;
    addCrater(bombCrater(b));
}

// Ages explosions (freeing them at 12 s) and lets falling bombs fall.
void updateBombs(float dt)
{
    double start = stageClock();
    for (int i = 0; i < kBombSlots; i++) {
        Bomb& b = bombs[i];
        if (!b.active) continue;
        if (b.exploded) {
            b.age += dt;
            if (b.age >= kBurnSeconds) b.active = 0;
            continue;
        }
        b.fallSpeed += kGravity * dt;
        b.y -= b.fallSpeed * dt;
        if (b.y <= b.groundY) explode(b);
    }
    g_bombSeconds += stageClock() - start;
}
