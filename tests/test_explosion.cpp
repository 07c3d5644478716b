// Falling bomb markers and mushroom clouds, drawn through a real GL context
// and read back in feedback mode.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>
#include <GLFW/glfw3.h>

#include "bombs/bombs.h"
#include "bombs/explosion.h"
#include "glcontext.h"
#include "world.h"

const int   kPx  = 256;     // square test framebuffer
const float kBox = 2000.0f; // half-size of the view box: a whole cloud fits

// Looks along -z at the box [-L, L]^3, so nothing of the test geometry is clipped.
static void frontView(float L)
{
    testGlContext(kPx, kPx);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-L, L, -L, L, -L, L);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

// Back from window coordinates to the world, for frontView(L).
static Vec3 worldOf(const FeedbackVertex& v, float L)
{
    return {(v.x / kPx * 2.0f - 1.0f) * L, (v.y / kPx * 2.0f - 1.0f) * L,
            -(v.z * 2.0f - 1.0f) * L};
}

static std::vector<FeedbackItem> segmentsOf(const std::function<void()>& draw)
{
    std::vector<FeedbackItem> lines;
    for (FeedbackItem& it : captureFeedback(draw))
        if (it.kind == FeedbackItem::Line) lines.push_back(it);
    return lines;
}

static bool sameSpot(const FeedbackVertex& a, const FeedbackVertex& b)
{
    return fabsf(a.x - b.x) < 1e-3f && fabsf(a.y - b.y) < 1e-3f && fabsf(a.z - b.z) < 1e-5f;
}

// Loops and strips come back as loose segments; a primitive is a run of
// segments each starting where the one before ended. Returns the segment
// count of each primitive in drawing order.
static std::vector<int> primitiveLengths(const std::vector<FeedbackItem>& segs)
{
    std::vector<int> lengths;
    for (size_t i = 0; i < segs.size(); i++) {
        if (i == 0 || !sameSpot(segs[i - 1].v[1], segs[i].v[0])) lengths.push_back(0);
        lengths.back()++;
    }
    return lengths;
}

// Starts from an empty table (burst() fills a slot with one explosion of the
// given age) and puts the scene's usual GL state back afterwards.
class ExplosionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetWorld();
        frontView(kBox);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glEnable(GL_FOG);
    }

    void TearDown() override
    {
        resetWorld();
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glEnable(GL_FOG);
    }

    static Bomb& burst(float age, int slot = 0)
    {
        Bomb& b = bombs[slot];
        b = Bomb{};
        b.active = 1;
        b.exploded = 1;
        b.x = 100.0f;
        b.z = -50.0f;
        b.groundY = b.y = -200.0f;
        b.age = age;
        b.size = 520.0f;
        b.color = {1.0f, 0.0f, 0.0f};
        return b;
    }
};

static GLint blendSrc() { GLint v; glGetIntegerv(GL_BLEND_SRC, &v); return v; }
static GLint blendDst() { GLint v; glGetIntegerv(GL_BLEND_DST, &v); return v; }

TEST_F(ExplosionTest, NoActiveSlotDrawsNothingAndTouchesNoState)
{
    // Inactive slots holding an explosion's fields still count for nothing.
    burst(5.0f, 3).active = 0;
    bombs[7].y = 10.0f;
    glBlendFunc(GL_ONE, GL_ZERO);
    glDisable(GL_FOG);
    auto items = captureFeedback(drawBombs);
    EXPECT_TRUE(items.empty());
    EXPECT_EQ(blendSrc(), GL_ONE);
    EXPECT_EQ(blendDst(), GL_ZERO);
    EXPECT_FALSE(glIsEnabled(GL_FOG));
}

TEST_F(ExplosionTest, ActiveSlotDrawsAdditiveUnfoggedThenRestoresTheScene)
{
    // A falling bomb's trail (colour 1, 0.75, 0.35 at alpha 0.85) crosses
    // pixel column 128 over a mid-grey clear, under fog that would swallow it
    // whole. Added unfogged its blue is 0.5 + 0.2975; blended over it would be
    // 0.3725, fogged 0.5 or less.
    testGlContext(kPx, kPx);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-128, 128, -128, 128, 1, 100);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LINE_SMOOTH);
    glEnable(GL_BLEND);
    const GLfloat black[4] = {0, 0, 0, 1};
    glFogi(GL_FOG_MODE, GL_LINEAR);
    glFogfv(GL_FOG_COLOR, black);
    glFogf(GL_FOG_START, 0.0f);
    glFogf(GL_FOG_END, 1.0f);
    glClearColor(0.5f, 0.5f, 0.5f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);

    Bomb& b = bombs[9];
    b.active = 1;
    b.x = 0.5f;
    b.y = 0.0f;
    b.z = -50.0f;
    drawBombs();
    glFinish();
    unsigned char px[3];
    glReadBuffer(GL_BACK);
    glReadPixels(128, 135, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, px);
    EXPECT_EQ(px[0], 255);
    EXPECT_EQ(px[1], 255);
    EXPECT_NEAR(px[2], 203, 4);

    EXPECT_EQ(blendSrc(), GL_SRC_ALPHA);
    EXPECT_EQ(blendDst(), GL_ONE_MINUS_SRC_ALPHA);
    EXPECT_TRUE(glIsEnabled(GL_FOG));
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_LINE_SMOOTH);
}

TEST_F(ExplosionTest, WobRingDrawsNothingWithoutRadiusOrAlpha)
{
    struct Case { float radius, alpha; };
    const Case cases[] = {{0.0f, 1.0f}, {-5.0f, 1.0f}, {10.0f, 0.0f}, {10.0f, -0.5f}};
    for (const Case& c : cases) {
        auto segs = segmentsOf([&] {
            drawWobRing(32, 6, 0, 0, 0, c.radius, 0.1f, 0.0f, {1, 1, 1}, c.alpha);
        });
        EXPECT_TRUE(segs.empty()) << "radius " << c.radius << " alpha " << c.alpha;
    }
}

TEST_F(ExplosionTest, WobRingIsOneLoopWhoseRadiusWobbles)
{
    // 120 points about (10, 20, -5), radius 30 swinging by a fifth of itself,
    // three times around.
    const float L = 100.0f;
    frontView(L);
    const int n = 120;
    auto segs = segmentsOf([&] {
        drawWobRing(n, 3, 10.0f, 20.0f, -5.0f, 30.0f, 0.2f, 0.5f, {0.2f, 0.4f, 0.6f}, 0.7f);
    });
    ASSERT_EQ(segs.size(), (size_t)n);
    EXPECT_EQ(primitiveLengths(segs), std::vector<int>{n});
    std::vector<float> radius(n);
    for (int i = 0; i < n; i++) {
        Vec3 p = worldOf(segs[i].v[0], L);
        EXPECT_NEAR(p.y, 20.0f, 2e-3f) << "point " << i;
        radius[i] = hypotf(p.x - 10.0f, p.z + 5.0f);
        // The points walk once around the centre in even steps from +x.
        float angle = atan2f(p.z + 5.0f, p.x - 10.0f);
        EXPECT_NEAR(remainderf(angle - kTwoPi * (float)i / (float)n, kTwoPi), 0.0f, 1e-3f)
            << "point " << i;
        EXPECT_NEAR(segs[i].v[0].r, 0.2f, 1e-3f);
        EXPECT_NEAR(segs[i].v[0].g, 0.4f, 1e-3f);
        EXPECT_NEAR(segs[i].v[0].b, 0.6f, 1e-3f);
        EXPECT_NEAR(segs[i].v[0].a, 0.7f, 1e-3f);
    }
    // The radius swings between 24 and 36: three bulges, three dents.
    EXPECT_NEAR(*std::min_element(radius.begin(), radius.end()), 24.0f, 0.05f);
    EXPECT_NEAR(*std::max_element(radius.begin(), radius.end()), 36.0f, 0.05f);
    int bulges = 0, dents = 0;
    for (int i = 0; i < n; i++) {
        float before = radius[(i + n - 1) % n], here = radius[i], after = radius[(i + 1) % n];
        bulges += here > before && here > after;
        dents += here < before && here < after;
    }
    EXPECT_EQ(bulges, 3);
    EXPECT_EQ(dents, 3);
}

TEST_F(ExplosionTest, LatheMeridiansRunThroughTheRingPoints)
{
    const float L = 100.0f;
    frontView(L);
    float heights[8], radii[8];
    Rgb colours[8];
    for (int k = 0; k < 8; k++) {
        heights[k] = -40.0f + 10.0f * (float)k;
        radii[k] = 20.0f + 3.0f * (float)k;
        colours[k] = {0.1f * (float)k, 0.5f, 1.0f - 0.1f * (float)k};
    }
    auto segs = segmentsOf([&] {
        drawLathe(heights, radii, colours, 5, 7.0f, -3.0f, 0.3f, 0.9f, 0.6f);
    });
    // 8 rings of 48 points, then 12 strips through the 8 levels.
    ASSERT_EQ(segs.size(), (size_t)(8 * 48 + 12 * 7));
    std::vector<int> expected(8, 48);
    expected.insert(expected.end(), 12, 7);
    EXPECT_EQ(primitiveLengths(segs), expected);
    for (size_t s = 8 * 48; s < segs.size(); s++) {
        int level = (int)((s - 8 * 48) % 7);
        for (int end = 0; end < 2; end++) {
            const FeedbackVertex& v = segs[s].v[end];
            int k = level + end;
            bool onRing = false;
            for (int j = 0; j < 48; j++) onRing |= sameSpot(v, segs[k * 48 + j].v[0]);
            EXPECT_TRUE(onRing) << "meridian segment " << s << " end " << end;
            EXPECT_NEAR(v.r, colours[k].r, 1e-3f);
            EXPECT_NEAR(v.b, colours[k].b, 1e-3f);
            EXPECT_NEAR(v.a, 0.6f, 1e-3f);
        }
    }
}

TEST_F(ExplosionTest, FallingBombIsATrailAndTwoCrossedDiamonds)
{
    const float L = 100.0f;
    frontView(L);
    Bomb& b = bombs[4];
    b.active = 1;
    b.x = 10.0f;
    b.y = 30.0f;
    b.z = -20.0f;
    auto segs = segmentsOf(drawBombs);
    ASSERT_EQ(segs.size(), 9u);
    // The second diamond starts where the first closes, so the two read as one run.
    EXPECT_EQ(primitiveLengths(segs), (std::vector<int>{1, 8}));
    const Vec3 expected[9] = {
        {10, 30, -20},                                                    // trail
        {10, 33.6f, -20}, {11.8f, 30, -20}, {10, 26.4f, -20}, {8.2f, 30, -20},
        {10, 33.6f, -20}, {10, 30, -18.2f}, {10, 26.4f, -20}, {10, 30, -21.8f},
    };
    for (int s = 0; s < 9; s++) {
        Vec3 p = worldOf(segs[s].v[0], L);
        EXPECT_NEAR(p.x, expected[s].x, 2e-3f) << "segment " << s;
        EXPECT_NEAR(p.y, expected[s].y, 2e-3f) << "segment " << s;
        EXPECT_NEAR(p.z, expected[s].z, 2e-3f) << "segment " << s;
    }
    EXPECT_NEAR(worldOf(segs[0].v[1], L).y, 40.0f, 2e-3f);
    const FeedbackVertex& trail = segs[0].v[0];
    EXPECT_NEAR(trail.g, 0.75f, 1e-3f);
    EXPECT_NEAR(trail.b, 0.35f, 1e-3f);
    EXPECT_NEAR(trail.a, 0.85f, 1e-3f);
    EXPECT_NEAR(segs[1].v[0].b, 0.95f, 1e-3f);
    EXPECT_NEAR(segs[1].v[0].a, 1.0f, 1e-3f);
}

TEST_F(ExplosionTest, FullExplosionPrimitives)
{
    burst(0.5f);
    auto segs = segmentsOf(drawBombs);
    EXPECT_EQ(segs.size(), 1920u);
    std::map<int, int> byLength;
    for (int n : primitiveLengths(segs)) byLength[n]++;
    // 32: fireball latitudes and rising rings; 16: fireball half-meridians;
    // 48: outer shock ring and the lathes' rings; 44: inner shock ring;
    // 7: lathe meridians; 40 and 10: the rolling ring's rings and sections.
    const std::map<int, int> expected = {{32, 8}, {16, 6}, {48, 17}, {44, 1},
                                         {7, 24}, {40, 10}, {10, 14}};
    EXPECT_EQ(byLength, expected);
}

TEST_F(ExplosionTest, LayersComeInOrderWithTheirColoursAndAlphas)
{
    // At 0.5 s, red bomb: hot is (1, 0.7125, 0.525).
    burst(0.5f);
    auto segs = segmentsOf(drawBombs);
    ASSERT_EQ(segs.size(), 1920u);
    struct Range { const char* layer; int from, to; float alpha; bool hot; };
    const Range ranges[] = {
        {"fireball", 0, 256, 0.8333333f, true},
        {"outer shock ring", 256, 304, 0.6125f, false},
        {"inner shock ring", 304, 348, 0.49f, false},
        {"rising ring 0", 348, 380, 0.525f, false},
        {"rising ring 1", 380, 412, 0.287f, false},
        {"rising ring 2", 412, 444, 0.049f, false},
        {"stem", 444, 912, 0.9f, false},
        {"cap", 912, 1380, 1.0f, false},
        {"rolling ring", 1380, 1920, 0.85f, false},
    };
    for (const Range& r : ranges)
        for (int s = r.from; s < r.to; s++) {
            const FeedbackVertex& v = segs[s].v[0];
            ASSERT_NEAR(v.a, r.alpha, 2e-3f) << r.layer << " segment " << s;
            if (r.hot) {
                ASSERT_NEAR(v.g, 0.7125f, 1e-3f) << r.layer;
                ASSERT_NEAR(v.b, 0.525f, 1e-3f) << r.layer;
            }
        }
    // Shock rings are the bomb's own colour.
    EXPECT_NEAR(segs[256].v[0].g, 0.0f, 1e-3f);
    // The half-meridians sweep only one side of the ball (azimuth 0 to 150).
    for (int s = 160; s < 256; s++)
        EXPECT_GE(worldOf(segs[s].v[0], kBox).z, -50.0f - 0.05f) << "segment " << s;
}

TEST_F(ExplosionTest, LayersComeAndGoWithAge)
{
    // fireball 256, shock rings 92, rising rings 96, stem and cap 468 each,
    // rolling ring 540.
    struct Case { float age; size_t segments; const char* what; };
    const Case cases[] = {
        {0.0f, 1828, "fireball at once, shock rings of radius 0"},
        {0.5f, 1920, "everything"},
        {0.99f, 1920, "fireball still above its cut-off"},
        {0.995f, 1664, "fireball below its cut-off"},
        {1.0f, 1664, "fireball gone"},
        {3.93f, 1664, "shock rings still showing"},
        {3.95f, 1572, "shock rings faded out"},
        {11.9f, 1572, "rolling ring still showing"},
        {11.99f, 1032, "rolling ring below its cut-off"},
    };
    for (const Case& c : cases) {
        burst(c.age);
        EXPECT_EQ(segmentsOf(drawBombs).size(), c.segments) << c.what << " (t = " << c.age << ")";
    }
}

TEST_F(ExplosionTest, CloudGrowsForThreeSecondsAndItsCapSpreadsUntilNine)
{
    // The top of the cloud is the tip of the cap, G + h + 0.45 R + 0.5 h.
    struct Case { float age, top; };
    const Case cases[] = {
        {0.0f, 57.2f + 24.57f + 28.6f},      // h 57.2, R 54.6
        {3.0f, 260.0f + 70.2f + 130.0f},     // h 260, R 156
        {9.0f, 260.0f + 98.28f + 130.0f},    // R 1.4 x 156
        {11.0f, 260.0f + 98.28f + 130.0f},
    };
    for (const Case& c : cases) {
        burst(c.age);
        float top = -1e9f;
        for (const FeedbackItem& s : segmentsOf(drawBombs))
            for (const FeedbackVertex& v : s.v) top = std::max(top, worldOf(v, kBox).y);
        EXPECT_NEAR(top - -200.0f, c.top, 0.1f) << "t = " << c.age;
    }
}

TEST_F(ExplosionTest, AllLayersFadeTogetherOverTheLastTwoAndAHalfSeconds)
{
    // The cap is drawn at alpha F, the brightest of all layers.
    struct Case { float age, brightest; };
    const Case cases[] = {{5.0f, 1.0f}, {9.49f, 1.0f}, {10.75f, 0.5f}, {11.5f, 0.2f}};
    for (const Case& c : cases) {
        burst(c.age);
        float brightest = 0.0f;
        for (const FeedbackItem& s : segmentsOf(drawBombs))
            for (const FeedbackVertex& v : s.v) brightest = std::max(brightest, v.a);
        EXPECT_NEAR(brightest, c.brightest, 1e-3f) << "t = " << c.age;
    }
}

TEST_F(ExplosionTest, EverySlotIsDrawnInTurn)
{
    // A full table: 48 explosions at full strength and nothing else.
    for (int i = 0; i < kBombSlots; i++) burst(0.5f, i);
    EXPECT_EQ(segmentsOf(drawBombs).size(), 48u * 1920u);
}
