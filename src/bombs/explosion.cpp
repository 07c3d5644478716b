// bombs/explosion.cpp -- falling bomb markers and the mushroom cloud layers.
#include "bombs/explosion.h"

#include <cmath>             // Required for: sinf(), cosf(), sqrtf(), fmodf(), fminf(), fmaxf()
#include "gl/door.h"         // Required for: GL calls through the door

#include "bombs/bombs.h"     // Required for: bombs, Bomb, kBurnSeconds
#include "render/vecmath.h"  // Required for: kPi, kTwoPi, Rgb, clampLowFirst()

// Constants
const Rgb   kPaleYellow = {1.0f, 0.95f, 0.7f};  // what the hot colour leans toward
const float kHotShare   = 0.75f;                // how far the hot colour leans
const float kDrawCutoff = 0.01f;                // fainter layers are not drawn at all

// The cloud's life, seconds since impact: it grows for kGrowSeconds, its cap
// spreads from kSpreadFrom for kSpreadSeconds, and it fades out over the
// kFadeSeconds before kBurnSeconds (bombs/bombs.h), when its slot is freed.
const float kGrowSeconds   = 3.0f;
const float kSpreadFrom    = 3.0f;
const float kSpreadSeconds = 6.0f;     // spread done at 9 s
const float kSpreadGain    = 0.4f;     // the cap ends 1.4 times as wide
const float kFadeFrom      = 9.5f;
const float kFadeSeconds   = 2.5f;     // kBurnSeconds - kFadeFrom
const float kPhaseRate     = 1.6f;     // radians of wobble phase a second
// Sizes per unit of blast size, each from its share at impact (growth 0)
// to the whole (growth 1): share + rest x growth.
const float kStemHeight = 0.5f,   kStemHeightAtImpact = 0.22f, kStemHeightGrown = 0.78f;
const float kStemRadius = 0.055f, kStemRadiusAtImpact = 0.5f,  kStemRadiusGrown = 0.5f;
const float kCapRadius  = 0.3f,   kCapRadiusAtImpact  = 0.35f, kCapRadiusGrown  = 0.65f;
const float kCapLift    = 0.45f;  // cap radii from the stem's top up to the cap's centre
// The layers' own times and shapes.
const float kFireballSeconds = 1.0f;    // the flash is over by then
const float kFireballGrow    = 0.6f;    // seconds to its full radius
const float kFireballDim     = 0.4f;    // seconds at full brightness
const float kShockSeconds    = 4.0f;    // the shock rings fade out by then
const float kShockOut        = 2.0f;    // seconds to reach the crater's edge
const float kTorusRadius     = 0.78f;   // the rolling ring's centre line, cap radii
const float kTubeRadius      = 0.5f;    // its tube, cap radii

// Types
// The per-frame shape of one explosion, all derived from its slot.
struct Cloud {
    float age;            // seconds since impact, 0..12
    float size;           // blast size
    float ground;         // ground level of the explosion
    float axisX, axisZ;   // the cloud's vertical axis
    Rgb   col, hot;       // bomb colour and its hot, pale-yellow cousin
    float growth;         // over the first 3 s, 0..1
    float spread;         // late spread of the cap, 1..1.4
    float fade;           // over the last 2.5 s, 1..0
    float phase;          // animation phase, radians
    float stemHeight;     // the stem runs from ground to ground + stemHeight
    float stemRadius;
    float capRadius;
    float capY;           // height of the cap's centre
};

// Module functions
static float smoothstep01(float q)
{
    q = clampLowFirst(q, 0.0f, 1.0f);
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
    c.age = b.age;
    c.size = b.size;
    c.ground = b.groundY;
    c.axisX = b.x;
    c.axisZ = b.z;
    c.col = b.color;
    c.hot = lerpRgb(c.col, kPaleYellow, kHotShare);
    c.growth = smoothstep01(c.age / kGrowSeconds);
    c.spread = 1.0f + kSpreadGain * clampLowFirst((c.age - kSpreadFrom) / kSpreadSeconds, 0.0f, 1.0f);
    c.fade = c.age < kFadeFrom ? 1.0f : fmaxf((kBurnSeconds - c.age) / kFadeSeconds, 0.0f);
    c.phase = kPhaseRate * c.age;
    c.stemHeight = kStemHeight * c.size * (kStemHeightAtImpact + kStemHeightGrown * c.growth);
    c.stemRadius = kStemRadius * c.size * (kStemRadiusAtImpact + kStemRadiusGrown * c.growth);
    c.capRadius =
        kCapRadius * c.size * (kCapRadiusAtImpact + kCapRadiusGrown * c.growth) * c.spread;
    c.capY = c.ground + c.stemHeight + kCapLift * c.capRadius;
    return c;
}

// A short flash in the first second: wobbling latitude rings and six
// half-meridians on one side of the ball.
static void drawFireball(const Cloud& c)
{
    if (c.age >= kFireballSeconds) return;
    float f = clampLowFirst(c.age / kFireballGrow, 0.0f, 1.0f);
    float A = fminf(1.0f - (c.age - kFireballDim) / kFireballGrow, 1.0f) * c.fade;
    if (A <= kDrawCutoff) return;
    float rf = 0.14f * c.size * f + 0.02f * c.size;
    float yf = c.ground + 0.9f * rf + 0.2f * c.stemHeight * f;
    for (int k = 1; k <= 5; k++) {
        float th = (float)k * kPi / 6.0f;
        drawWobRing(32, 6, c.axisX, yf + rf * cosf(th), c.axisZ, rf * sinf(th), 0.08f,
                    (float)k + 2.0f * c.phase, c.hot, A);
    }
    gdColor4f(c.hot.r, c.hot.g, c.hot.b, A);
    for (int j = 0; j < 6; j++) {
        float ph = (float)j * kPi / 6.0f;
        gdBegin(GD_LINE_STRIP);
        for (int i = 0; i <= 16; i++) {
            float th = (float)i * kPi / 16.0f;
            gdVertex3f(c.axisX + rf * sinf(th) * cosf(ph), yf + rf * cosf(th),
                       c.axisZ + rf * sinf(th) * sinf(ph));
        }
        gdEnd();
    }
}

// Two rings running out over the ground to the crater's edge in 2 s, fading
// out by 4 s.
static void drawShockRings(const Cloud& c)
{
    if (c.age > kShockSeconds) return;
    float A2 = 0.7f * fminf(1.0f - c.age / kShockSeconds, 1.0f) * c.fade;
    if (A2 <= kDrawCutoff) return;
    float rs = 0.5f * c.size * smoothstep01(c.age / kShockOut);
    drawWobRing(48, 8, c.axisX, c.ground + 0.005f * c.size, c.axisZ, rs, 0.05f, c.phase,
                c.col, A2);
    drawWobRing(44, 6, c.axisX, c.ground + 0.02f * c.size, c.axisZ, 0.7f * rs, 0.1f,
                1.3f * c.phase, c.col, 0.8f * A2);
}

// Three rings climbing the stem on a two-second cycle, widening, cooling
// and fading as they go.
static void drawRisingRings(const Cloud& c)
{
    for (int i = 0; i < 3; i++) {
        float p = fmodf(0.34f * (float)i + 0.5f * c.age, 1.0f);
        drawWobRing(32, 5, c.axisX, c.ground + c.stemHeight * p, c.axisZ,
                    (1.0f + 2.2f * p) * c.stemRadius, 0.14f, (float)i + c.phase,
                    lerpRgb(c.hot, c.col, p), 0.7f * c.fade * (1.0f - p));
    }
}

// The stem: a column from the ground up its height, bulging in the middle, hot at
// its foot.
static void drawStem(const Cloud& c)
{
    float heights[8], radii[8];
    Rgb colours[8];
    for (int k = 0; k < 8; k++) {
        float v = (float)k / 7.0f;
        heights[k] = c.ground + c.stemHeight * v;
        radii[k] = (0.8f + 0.35f * sinf(kPi * v)) * c.stemRadius;
        colours[k] = lerpRgb(c.hot, c.col, fminf(1.2f * v, 1.0f));
    }
    drawLathe(heights, radii, colours, 5, c.axisX, c.axisZ, 0.08f, c.phase, 0.9f * c.fade);
}

// The cap: a dome of its radius at its centre's height, closing to a point
// half a stem higher.
static void drawCap(const Cloud& c)
{
    float heights[8], radii[8];
    Rgb colours[8];
    for (int k = 0; k < 8; k++) {
        float v = (float)k / 7.0f;
        heights[k] = c.capY + 0.5f * c.stemHeight * v;
        radii[k] = c.capRadius * sqrtf(fmaxf(1.0f - v * v, 0.0f));
        colours[k] = lerpRgb(c.hot, c.col, fminf(v + 0.3f, 1.0f));
    }
    drawLathe(heights, radii, colours, 7, c.axisX, c.axisZ, 0.12f + 0.05f * sinf(c.phase),
              1.2f * c.phase, c.fade);
}

// The rolling ring: a torus around the cap, bomb-coloured outside and hot
// inside, as wobbling rings along the tube and plain cross-sections.
static void drawRollingRing(const Cloud& c)
{
    float alpha = 0.85f * c.fade;
    if (alpha <= kDrawCutoff) return;
    float rt = kTubeRadius * c.capRadius;
    for (int i = 0; i < 10; i++) {
        float psi = kTwoPi * (float)i / 10.0f;
        drawWobRing(40, 7, c.axisX, c.capY + rt * sinf(psi), c.axisZ,
                    kTorusRadius * c.capRadius + rt * cosf(psi), 0.12f + 0.05f * sinf(c.phase + psi),
                    2.0f * psi + 1.1f * c.phase,
                    lerpRgb(c.hot, c.col, 0.5f + 0.5f * cosf(psi)), alpha);
    }
    for (int k = 0; k < 14; k++) {
        float th = kTwoPi * (float)k / 14.0f;
        gdBegin(GD_LINE_STRIP);
        for (int j = 0; j <= 10; j++) {
            float psi = kTwoPi * (float)j / 10.0f;
            Rgb cj = lerpRgb(c.hot, c.col, 0.5f + 0.5f * cosf(psi));
            float rho = kTorusRadius * c.capRadius + rt * cosf(psi);
            gdColor4f(cj.r, cj.g, cj.b, alpha);
            gdVertex3f(c.axisX + rho * cosf(th), c.capY + rt * sinf(psi),
                       c.axisZ + rho * sinf(th));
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
