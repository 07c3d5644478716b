// bombs/explosion.cpp -- falling bomb markers and the mushroom cloud layers.
#include "bombs/explosion.h"

#include <cmath>             // Required for: sinf(), cosf(), sqrtf(), fmodf(), fminf(), fmaxf()
#include "gl/door.h"         // Required for: GL calls through the door

#include "bombs/bombs.h"

// Constants
const float kPi    = 3.14159265f;
const Rgb   kPaleYellow = {1.0f, 0.95f, 0.7f};  // what the hot colour leans toward
const float kHotShare   = 0.75f;                // how far the hot colour leans
const float kDrawCutoff = 0.01f;                // fainter layers are not drawn at all

// Types
// The per-frame shape of one explosion, all derived from its slot.
struct Cloud {
    float t, S, G, X, Z;   // age, size, ground level and axis
    Rgb   col, hot;        // bomb colour and its hot, pale-yellow cousin
    float e;               // growth over the first 3 s, 0..1
    float g;               // late spread of the cap, 1..1.4
    float F;               // fade over the last 2.5 s, 1..0
    float P;               // animation phase
    float h, w;            // stem height and radius
    float R;               // cap radius
    float Yc;              // height of the cap's centre
};

// Module functions
static float clamp01(float q) { return q < 0.0f ? 0.0f : (q > 1.0f ? 1.0f : q); }

static float smoothstep01(float q)
{
    q = clamp01(q);
    return q * q * (3.0f - 2.0f * q);
}

static Rgb lerpRgb(Rgb a, Rgb b, float q)
{
    return {a.r + (b.r - a.r) * q, a.g + (b.g - a.g) * q, a.b + (b.b - a.b) * q};
}

// Everything the layers need, from the slot and its age.
static Cloud cloudOf(const Bomb& b)
{
    Cloud c;
    c.t = b.age;
    c.S = b.size;
    c.G = b.groundY;
    c.X = b.x;
    c.Z = b.z;
    c.col = b.color;
    c.hot = lerpRgb(c.col, kPaleYellow, kHotShare);
    c.e = smoothstep01(c.t / 3.0f);
    c.g = 1.0f + 0.4f * clamp01((c.t - 3.0f) / 6.0f);
    c.F = c.t < 9.5f ? 1.0f : fmaxf((12.0f - c.t) / 2.5f, 0.0f);
    c.P = 1.6f * c.t;
    c.h = 0.5f * c.S * (0.22f + 0.78f * c.e);
    c.w = 0.055f * c.S * (0.5f + 0.5f * c.e);
    c.R = 0.3f * c.S * (0.35f + 0.65f * c.e) * c.g;
    c.Yc = c.G + c.h + 0.45f * c.R;
    return c;
}

// A short flash in the first second: wobbling latitude rings and six
// half-meridians on one side of the ball.
static void drawFireball(const Cloud& c)
{
    if (c.t >= 1.0f) return;
    float f = clamp01(c.t / 0.6f);
    float A = fminf(1.0f - (c.t - 0.4f) / 0.6f, 1.0f) * c.F;
    if (A <= kDrawCutoff) return;
    float rf = 0.14f * c.S * f + 0.02f * c.S;
    float yf = c.G + 0.9f * rf + 0.2f * c.h * f;
    for (int k = 1; k <= 5; k++) {
        float th = (float)k * kPi / 6.0f;
        drawWobRing(32, 6, c.X, yf + rf * cosf(th), c.Z, rf * sinf(th), 0.08f,
                    (float)k + 2.0f * c.P, c.hot, A);
    }
    gdColor4f(c.hot.r, c.hot.g, c.hot.b, A);
    for (int j = 0; j < 6; j++) {
        float ph = (float)j * kPi / 6.0f;
        gdBegin(GD_LINE_STRIP);
        for (int i = 0; i <= 16; i++) {
            float th = (float)i * kPi / 16.0f;
            gdVertex3f(c.X + rf * sinf(th) * cosf(ph), yf + rf * cosf(th),
                       c.Z + rf * sinf(th) * sinf(ph));
        }
        gdEnd();
    }
}

// Two rings running out over the ground to the crater's edge in 2 s, fading
// out by 4 s.
static void drawShockRings(const Cloud& c)
{
    if (c.t > 4.0f) return;
    float A2 = 0.7f * fminf(1.0f - c.t / 4.0f, 1.0f) * c.F;
    if (A2 <= kDrawCutoff) return;
    float rs = 0.5f * c.S * smoothstep01(c.t / 2.0f);
    drawWobRing(48, 8, c.X, c.G + 0.005f * c.S, c.Z, rs, 0.05f, c.P, c.col, A2);
    drawWobRing(44, 6, c.X, c.G + 0.02f * c.S, c.Z, 0.7f * rs, 0.1f, 1.3f * c.P, c.col,
                0.8f * A2);
}

// Three rings climbing the stem on a two-second cycle, widening, cooling
// and fading as they go.
static void drawRisingRings(const Cloud& c)
{
    for (int i = 0; i < 3; i++) {
        float p = fmodf(0.34f * (float)i + 0.5f * c.t, 1.0f);
        drawWobRing(32, 5, c.X, c.G + c.h * p, c.Z, (1.0f + 2.2f * p) * c.w, 0.14f,
                    (float)i + c.P, lerpRgb(c.hot, c.col, p), 0.7f * c.F * (1.0f - p));
    }
}

// The stem: a column from the ground to h, bulging in the middle, hot at
// its foot.
static void drawStem(const Cloud& c)
{
    float heights[8], radii[8];
    Rgb colours[8];
    for (int k = 0; k < 8; k++) {
        float v = (float)k / 7.0f;
        heights[k] = c.G + c.h * v;
        radii[k] = (0.8f + 0.35f * sinf(kPi * v)) * c.w;
        colours[k] = lerpRgb(c.hot, c.col, fminf(1.2f * v, 1.0f));
    }
    drawLathe(heights, radii, colours, 5, c.X, c.Z, 0.08f, c.P, 0.9f * c.F);
}

// The cap: a dome of radius R at Yc closing to a point half a stem higher.
static void drawCap(const Cloud& c)
{
    float heights[8], radii[8];
    Rgb colours[8];
    for (int k = 0; k < 8; k++) {
        float v = (float)k / 7.0f;
        heights[k] = c.Yc + 0.5f * c.h * v;
        radii[k] = c.R * sqrtf(fmaxf(1.0f - v * v, 0.0f));
        colours[k] = lerpRgb(c.hot, c.col, fminf(v + 0.3f, 1.0f));
    }
    drawLathe(heights, radii, colours, 7, c.X, c.Z, 0.12f + 0.05f * sinf(c.P), 1.2f * c.P,
              c.F);
}

// The rolling ring: a torus around the cap, bomb-coloured outside and hot
// inside, as wobbling rings along the tube and plain cross-sections.
static void drawRollingRing(const Cloud& c)
{
    float alpha = 0.85f * c.F;
    if (alpha <= kDrawCutoff) return;
    float rt = 0.5f * c.R;
    for (int i = 0; i < 10; i++) {
        float psi = kTwoPi * (float)i / 10.0f;
        drawWobRing(40, 7, c.X, c.Yc + rt * sinf(psi), c.Z, 0.78f * c.R + rt * cosf(psi),
                    0.12f + 0.05f * sinf(c.P + psi), 2.0f * psi + 1.1f * c.P,
                    lerpRgb(c.hot, c.col, 0.5f + 0.5f * cosf(psi)), alpha);
    }
    for (int k = 0; k < 14; k++) {
        float th = kTwoPi * (float)k / 14.0f;
        gdBegin(GD_LINE_STRIP);
        for (int j = 0; j <= 10; j++) {
            float psi = kTwoPi * (float)j / 10.0f;
            Rgb cj = lerpRgb(c.hot, c.col, 0.5f + 0.5f * cosf(psi));
            float rho = 0.78f * c.R + rt * cosf(psi);
            gdColor4f(cj.r, cj.g, cj.b, alpha);
            gdVertex3f(c.X + rho * cosf(th), c.Yc + rt * sinf(psi), c.Z + rho * sinf(th));
        }
        gdEnd();
    }
}

// An exploded bomb: the six layers of the cloud, always in this order.
static void drawExplosion(const Bomb& b)
{
    Cloud c = cloudOf(b);
    drawFireball(c);
    drawShockRings(c);
    drawRisingRings(c);
    drawStem(c);
    drawCap(c);
    drawRollingRing(c);
}

// A falling bomb: a short warm trail above it and two crossed diamonds.
static void drawFallingMarker(const Bomb& b)
{
    float x = b.x, y = b.y, z = b.z;
    gdColor4f(1.0f, 0.75f, 0.35f, 0.85f);
    gdBegin(GD_LINES);
    gdVertex3f(x, y, z);
    gdVertex3f(x, y + 10.0f, z);
    gdEnd();
    gdColor4f(0.9f, 0.9f, 0.95f, 1.0f);
    gdBegin(GD_LINE_LOOP);
    gdVertex3f(x, y + 3.6f, z);
    gdVertex3f(x + 1.8f, y, z);
    gdVertex3f(x, y - 3.6f, z);
    gdVertex3f(x - 1.8f, y, z);
    gdEnd();
    gdBegin(GD_LINE_LOOP);
    gdVertex3f(x, y + 3.6f, z);
    gdVertex3f(x, y, z + 1.8f);
    gdVertex3f(x, y - 3.6f, z);
    gdVertex3f(x, y, z - 1.8f);
    gdEnd();
}

static bool anyBombActive()
{
    for (int i = 0; i < kBombSlots; i++)
        if (bombs[i].active) return true;
    return false;
}

// The bomb stage: additive and unfogged, so a distant cloud glows as
// brightly as a near one; the scene's blending and fog come back at the end.
void drawBombs()
{
    if (!anyBombActive()) return;
    gdDisable(GD_FOG);
    gdBlendFunc(GD_SRC_ALPHA, GD_ONE);
    for (int i = 0; i < kBombSlots; i++) {
        const Bomb& b = bombs[i];
        if (!b.active) continue;
        if (b.exploded) drawExplosion(b);
        else drawFallingMarker(b);
    }
    gdBlendFunc(GD_SRC_ALPHA, GD_ONE_MINUS_SRC_ALPHA);
    gdEnable(GD_FOG);
}
