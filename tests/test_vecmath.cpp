// Colour conversion, normalising and axis rotation.
#include <gtest/gtest.h>
#include <cmath>

#include "render/vecmath.h"

// With the default tol of 0 a channel passes only when it equals the expected value exactly, so a
// caller that leaves tol out is asking for no rounding at all.
static void expectRgb(Rgb c, float r, float g, float b, float tol = 0.0f)
{
    EXPECT_NEAR(c.r, r, tol);
    EXPECT_NEAR(c.g, g, tol);
    EXPECT_NEAR(c.b, b, tol);
}

static void expectVec(Vec3 v, float x, float y, float z, float tol = 0.0f)
{
    EXPECT_NEAR(v.x, x, tol);
    EXPECT_NEAR(v.y, y, tol);
    EXPECT_NEAR(v.z, z, tol);
}

TEST(Hsv2Rgb, ZeroSaturationIsGreyForEveryHue)
{
    for (float h : {0.0f, 0.1f, 0.33f, 0.5f, 0.9999f, 1.0f, -0.4f, 7.25f})
        expectRgb(hsv2rgb(h, 0.0f, 0.42f), 0.42f, 0.42f, 0.42f);
}

TEST(Hsv2Rgb, PrimaryAndSecondaryHues)
{
    struct Case { float h; float r, g, b; };
    // The last two rows meet in one colour: -0.25 wraps to 0.75, and 0.75 * 6 = 4.5 is halfway
    // through sector 4, where red has climbed to 0.5 and blue is full.
    const Case cases[] = {
        {0.0f, 1, 0, 0},        {1.0f, 1, 0, 0},        {1.0f / 3.0f, 0, 1, 0},
        {2.0f / 3.0f, 0, 0, 1}, {1.0f / 6.0f, 1, 1, 0}, {0.5f, 0, 1, 1},
        {5.0f / 6.0f, 1, 0, 1}, {0.75f, 0.5f, 0, 1},    {-0.25f, 0.5f, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.h);
        expectRgb(hsv2rgb(c.h, 1.0f, 1.0f), c.r, c.g, c.b, 1e-6f);
    }
}

TEST(Hsv2Rgb, NegativeHueWrapsExactly)
{
    // Exact equality is fair here because -0.25 - floor(-0.25) is 0.75 with no rounding.
    Rgb a = hsv2rgb(-0.25f, 1.0f, 1.0f), b = hsv2rgb(0.75f, 1.0f, 1.0f);
    EXPECT_EQ(a.r, b.r);
    EXPECT_EQ(a.g, b.g);
    EXPECT_EQ(a.b, b.b);
}

TEST(Hsv2Rgb, HueJustBelowAWholeTurnIsRed)
{
    // (h - floor h) * 6 rounds up to exactly 6 here; that is sector 0, not
    // a seventh sector.
    float h = -1e-9f;
    // Guards the premise: without this rounding the next check would pass without reaching the
    // edge.
    ASSERT_EQ((h - floorf(h)) * 6.0f, 6.0f);
    expectRgb(hsv2rgb(h, 1.0f, 1.0f), 1.0f, 0.0f, 0.0f);
}

TEST(Hsv2Rgb, DarkestTerrainColourAtDefaultHue)
{
    // 0.075 * 6 = 0.45 lies in sector 0, so of the two 0.55 factors in green one is the saturation
    // and the other is 1 - 0.45.
    Rgb c = hsv2rgb(0.075f, 0.55f, 0.3f);
    expectRgb(c, 0.3f, 0.3f * (1.0f - 0.55f * 0.55f), 0.3f * 0.45f, 1e-6f);
}

TEST(Norm3, ShortVectorsPointStraightUp)
{
    for (Vec3 v : {Vec3{0, 0, 0}, Vec3{5e-7f, 0, 0}, Vec3{0, -3e-7f, 3e-7f}})
        expectVec(norm3(v), 0, 1, 0);
}

TEST(Norm3, ScalesToUnitLength)
{
    expectVec(norm3({3, 0, 4}), 0.6f, 0.0f, 0.8f, 1e-7f);
    Vec3 u = norm3({-2, 7, 0.5f});
    EXPECT_NEAR(dot3(u, u), 1.0f, 1e-6f);
    // A flipped vector would also have unit length, so the sign is checked apart.
    EXPECT_LT(u.x, 0.0f);
}

TEST(Norm3, MultipliesByOneReciprocal)
{
    // Bitwise: x * (1 / len), not x / len.
    Vec3 v = {1.0f, 2.0f, 3.0f};
    float k = 1.0f / sqrtf(14.0f);
    Vec3 u = norm3(v);
    EXPECT_EQ(u.x, 1.0f * k);
    EXPECT_EQ(u.y, 2.0f * k);
    EXPECT_EQ(u.z, 3.0f * k);
}

TEST(RotateAround, QuarterTurnAboutUp)
{
    // Right-handed turns: about +y, +x goes to -z; about +x, +z goes to -y.
    expectVec(rotateAround({1, 0, 0}, {0, 1, 0}, 1.5707963f), 0, 0, -1, 1e-6f);
    expectVec(rotateAround({0, 0, 1}, {1, 0, 0}, 1.5707963f), 0, -1, 0, 1e-6f);
}

TEST(RotateAround, ZeroAngleAndParallelVectorAreUnchanged)
{
    Vec3 v = {0.3f, -1.2f, 2.5f};
    expectVec(rotateAround(v, norm3({1, 1, 0}), 0.0f), v.x, v.y, v.z);
    Vec3 axis = {0, 0, 1};
    expectVec(rotateAround({0, 0, 2.5f}, axis, 1.1f), 0, 0, 2.5f, 1e-6f);
}

TEST(RotateAround, KeepsLength)
{
    Vec3 axis = norm3({1, 2, -1});
    Vec3 r = rotateAround({2, 0, 1}, axis, 2.2f);
    // The squared length before the turn is 2 * 2 + 1 * 1 = 5.
    EXPECT_NEAR(dot3(r, r), 5.0f, 1e-5f);
}

// The clamp tests its lower bound first, so a range whose bounds have
// crossed gives its lower bound, and a NaN passes through unchanged.
TEST(ClampLowFirst, LowerBoundFirstAndNaNKept)
{
    struct Case { float v, lo, hi, expected; };
    // In the crossed range 6 to 2, testing the upper bound first would turn 5 and 4 into 2.
    const Case cases[] = {
        {0.5f, 0.0f, 1.0f, 0.5f}, {-2.0f, 0.0f, 1.0f, 0.0f}, {3.0f, 0.0f, 1.0f, 1.0f},
        {1.0f, 0.0f, 1.0f, 1.0f}, {-INFINITY, 0.2f, 4.0f, 0.2f}, {INFINITY, 0.2f, 4.0f, 4.0f},
        {5.0f, 6.0f, 2.0f, 6.0f}, {1.0f, 6.0f, 2.0f, 6.0f}, {4.0f, 6.0f, 2.0f, 6.0f},
    };
    for (const Case& c : cases) EXPECT_EQ(clampLowFirst(c.v, c.lo, c.hi), c.expected) << c.v;
    // NaN compares unequal even to itself, so it cannot be a row of the table.
    EXPECT_TRUE(std::isnan(clampLowFirst(NAN, 0.0f, 1.0f)));
}
