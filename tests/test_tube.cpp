// The tube sweep: ring placement and orientation, the transported frame on
// awkward paths, the segment layout and counts, and a batch that runs out.
#include <gtest/gtest.h>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "cacti/tube.h"
#include "tubereader.h"
#include "world.h"

namespace {

const Rgb kColour = {0.25f, 0.75f, 0.5f};

// Each test sweeps into its own batch, released afterwards, under the
// built-in budget.
class Tube : public OwnedBatchTest {
protected:
    bool sweep(const std::vector<Vec3>& points, const std::vector<float>& radii, int sides)
    {
        return appendTube(batch, points.data(), radii.data(), (int)points.size(), sides, kColour);
    }

    TubeRead whole(int sides, int points) const { return {0, sides, points}; }
};

bool finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// A direction in the x-y plane (x of the given sign) whose normalised y is
// exactly y, found by stepping x one float at a time.
Vec3 directionWithNormalisedY(float y, float xSign)
{
    float x = xSign * sqrtf(1.0f - y * y);
    float lo = x, hi = x;
    for (int step = 0; step < 4096; step++) {
        if (norm3({lo, y, 0.0f}).y == y) return {lo, y, 0.0f};
        if (norm3({hi, y, 0.0f}).y == y) return {hi, y, 0.0f};
        lo = nextafterf(lo, -INFINITY);
        hi = nextafterf(hi, INFINITY);
    }
    ADD_FAILURE() << "no direction with normalised y " << y;
    return {x, y, 0.0f};
}

// On a vertical path the normal is +z and the binormal +x, no ring ever
// turns, and every ring vertex is exactly point + r (sin, 0, cos) of its
// angle (k * 6.2831855) / sides -- which differs in the last bit from
// k * (6.2831855 / sides) for some k at 7 sides. The segments run ring by
// ring, each ring closed, each later ring joined to the one before.
TEST_F(Tube, VerticalPathRingsAndSegmentLayout)
{
    const int sides = 7;
    std::vector<Vec3> pts = {{1.5f, 2.0f, -3.0f}, {1.5f, 3.0f, -3.0f}, {1.5f, 5.5f, -3.0f}};
    std::vector<float> radii = {0.5f, 1.25f, 2.0f};
    ASSERT_TRUE(sweep(pts, radii, sides));
    ASSERT_EQ(batch.indices, 2 * sides * (2 * 3 - 1));
    ASSERT_EQ(batch.count, sides * 3);   // each ring vertex stored once

    TubeRead t = whole(sides, 3);
    for (int i = 0; i < 3; i++)
        for (int k = 0; k < sides; k++) {
            float theta = ((float)k * kTwoPi) / (float)sides;
            float s, c;
            sincosf(theta, &s, &c);
            Vec3 v = ringVertex(batch, t, i, k);
            EXPECT_EQ(v.x, pts[i].x + radii[i] * s) << "ring " << i << " vertex " << k;
            EXPECT_EQ(v.y, pts[i].y) << "ring " << i << " vertex " << k;
            EXPECT_EQ(v.z, pts[i].z + radii[i] * c) << "ring " << i << " vertex " << k;
            int ri = ringVertexIndex(t, i, k);
            EXPECT_TRUE(sameBits(batchVertex(batch, ri + 1), ringVertex(batch, t, i, (k + 1) % sides)));
            if (i >= 1) {
                int join = ringVertexIndex(t, i, 0) + 2 * sides + 2 * k;
                EXPECT_TRUE(sameBits(batchVertex(batch, join), ringVertex(batch, t, i - 1, k)));
                EXPECT_TRUE(sameBits(batchVertex(batch, join + 1), v));
            }
        }
    for (int v = 0; v < batch.count; v++) {
        EXPECT_EQ(batch.col[3 * v], kColour.r);
        EXPECT_EQ(batch.col[3 * v + 1], kColour.g);
        EXPECT_EQ(batch.col[3 * v + 2], kColour.b);
    }
}

// Where vertex 0 of the first ring lands (the normal) for different starting
// directions, including both sides of the near-vertical reference rule.
TEST_F(Tube, FirstRingOrientationFollowsTheStartDirection)
{
    struct Row { const char* what; Vec3 dir; Vec3 normal; };
    const Row rows[] = {
        {"vertical", {0, 1, 0}, {0, 0, 1}},
        {"along +x", {1, 0, 0}, {0, 0, -1}},
        {"y exactly 0.99 takes the x axis", directionWithNormalisedY(0.99f, 1), {0, 0, 1}},
        {"y just below 0.99 takes the y axis",
         directionWithNormalisedY(nextafterf(0.99f, 0.0f), 1), {0, 0, -1}},
        {"y exactly -0.99 takes the x axis", directionWithNormalisedY(-0.99f, -1), {0, 0, -1}},
        {"y just above -0.99 takes the y axis",
         directionWithNormalisedY(nextafterf(-0.99f, 0.0f), -1), {0, 0, 1}},
    };
    for (const Row& r : rows) {
        batch.count = 0;
        Vec3 p0 = {0, 0, 0};  // so that the sweep sees the direction unrounded
        ASSERT_TRUE(sweep({p0, r.dir}, {0.5f, 0.5f}, 4));
        Vec3 v0 = ringVertex(batch, whole(4, 2), 0, 0);
        EXPECT_NEAR(v0.x - p0.x, 0.5f * r.normal.x, 1e-5f) << r.what;
        EXPECT_NEAR(v0.y - p0.y, 0.5f * r.normal.y, 1e-5f) << r.what;
        EXPECT_NEAR(v0.z - p0.z, 0.5f * r.normal.z, 1e-5f) << r.what;
    }
}

// Parallel transport does not twist: a path bending within the x-y plane
// (an arm's elbow) keeps its normal on -z the whole way, while its rings
// turn to stand across the path.
TEST_F(Tube, PlanarBendKeepsItsNormalOutOfThePlane)
{
    std::vector<Vec3> pts;
    std::vector<float> radii;
    for (int j = 0; j <= 6; j++) {
        float th = ((float)j / 6.0f) * kPi * 0.5f;
        pts.push_back({sinf(th), 1.0f - cosf(th), 0.0f});
        radii.push_back(0.3f);
    }
    pts.push_back({1.0f, 2.0f, 0.0f});
    radii.push_back(0.3f);
    ASSERT_TRUE(sweep(pts, radii, 8));
    TubeRead t = whole(8, (int)pts.size());
    for (int i = 0; i < t.points; i++) {
        Vec3 v0 = ringVertex(batch, t, i, 0);
        EXPECT_NEAR(v0.x - pts[i].x, 0.0f, 1e-5f) << "ring " << i;
        EXPECT_NEAR(v0.y - pts[i].y, 0.0f, 1e-5f) << "ring " << i;
        EXPECT_NEAR(v0.z - pts[i].z, -0.3f, 1e-5f) << "ring " << i;
    }
    // The last ring lies flat: the path ends going straight up.
    for (int k = 0; k < 8; k++)
        EXPECT_NEAR(ringVertex(batch, t, t.points - 1, k).y, 2.0f, 1e-5f);
}

// Two points: both rings use the one tangent, so the second ring is the first
// moved along the path.
TEST_F(Tube, TwoPointsGiveParallelRings)
{
    Vec3 p0 = {1, 2, -1}, p1 = {3, 1, 2};
    ASSERT_TRUE(sweep({p0, p1}, {0.4f, 0.4f}, 6));
    ASSERT_EQ(batch.indices, 2 * 6 * 3);
    TubeRead t = whole(6, 2);
    Vec3 d = sub3(p1, p0);
    for (int k = 0; k < 6; k++) {
        Vec3 moved = sub3(ringVertex(batch, t, 1, k), ringVertex(batch, t, 0, k));
        EXPECT_NEAR(moved.x, d.x, 1e-5f);
        EXPECT_NEAR(moved.y, d.y, 1e-5f);
        EXPECT_NEAR(moved.z, d.z, 1e-5f);
    }
}

// A path that doubles back has no defined turn: the frame is kept instead of
// being spun through 180 degrees (or turned into NaN by a zero axis).
TEST_F(Tube, PathDoublingBackKeepsTheFrame)
{
    std::vector<Vec3> pts = {{0, 0, 0}, {0, 1, 0}, {0, 2, 0}, {0, 0.5f, 0}};
    ASSERT_TRUE(sweep(pts, {1, 1, 1, 1}, 6));
    TubeRead t = whole(6, 4);
    for (int i = 0; i < 4; i++)
        for (int k = 0; k < 6; k++) {
            Vec3 off = sub3(ringVertex(batch, t, i, k), pts[i]);
            Vec3 off0 = sub3(ringVertex(batch, t, 0, k), pts[0]);
            ASSERT_TRUE(finite(off));
            EXPECT_NEAR(off.x, off0.x, 1e-6f);
            EXPECT_NEAR(off.y, off0.y, 1e-6f);
            EXPECT_NEAR(off.z, off0.z, 1e-6f);
        }
}

// Where the difference giving a tangent vanishes the tangent is straight up,
// and the frame turns toward it like toward any other: every ring stays
// finite, of its radius, and square to its tangent.
TEST_F(Tube, CoincidentPointsTakeTheUpwardTangent)
{
    const float s = 0.70710677f;
    struct Row { const char* what; std::vector<Vec3> pts; std::vector<Vec3> tangents; };
    const Row rows[] = {
        {"first two coincide", {{0, 0, 0}, {0, 0, 0}, {2, 0, 0}}, {{0, 1, 0}, {1, 0, 0}, {1, 0, 0}}},
        {"last two coincide", {{0, 0, 0}, {2, 0, 0}, {2, 0, 0}}, {{1, 0, 0}, {1, 0, 0}, {0, 1, 0}}},
        {"neighbours of an interior point coincide", {{0, 0, 0}, {2, 0, 0}, {0, 0, 0}, {0, 0, 2}},
         {{1, 0, 0}, {0, 1, 0}, {-s, 0, s}, {0, 0, 1}}},
    };
    for (const Row& r : rows) {
        batch.count = 0;
        std::vector<float> radii(r.pts.size(), 0.5f);
        ASSERT_TRUE(sweep(r.pts, radii, 5)) << r.what;
        TubeRead t = whole(5, (int)r.pts.size());
        ASSERT_EQ(batch.indices, 2 * 5 * (2 * t.points - 1)) << r.what;
        for (int i = 0; i < t.points; i++)
            for (int k = 0; k < 5; k++) {
                Vec3 off = sub3(ringVertex(batch, t, i, k), r.pts[i]);
                ASSERT_TRUE(finite(off)) << r.what;
                EXPECT_NEAR(dot3(off, r.tangents[i]), 0.0f, 1e-5f) << r.what << ", ring " << i;
                EXPECT_NEAR(sqrtf(dot3(off, off)), 0.5f, 1e-5f) << r.what << ", ring " << i;
            }
    }
}

// pointCount x sides ring segments plus (pointCount - 1) x sides joins, also
// for a ring collapsed to its point; the reader finds the one tube again.
TEST_F(Tube, SegmentCounts)
{
    struct Row { int sides, points; float radius; int segments; };
    const Row rows[] = {
        {5, 12, 0.3f, 115}, {10, 16, 0.5f, 310}, {8, 12, 0.3f, 184},
        {10, 14, 0.6f, 270}, {7, 7, 0.6f, 91}, {5, 6, 0.6f, 55}, {6, 3, 0.0f, 30},
    };
    for (const Row& r : rows) {
        batch.count = 0;
        std::vector<Vec3> pts;
        for (int i = 0; i < r.points; i++) pts.push_back({0.1f * (float)(i * i), (float)i, 0.0f});
        ASSERT_TRUE(sweep(pts, std::vector<float>(r.points, r.radius), r.sides));
        EXPECT_EQ(batch.indices, 2 * r.segments) << r.sides << " x " << r.points;
        if (r.radius > 0) {
            std::vector<TubeRead> tubes = readTubes(batch);
            ASSERT_EQ(tubes.size(), 1u);
            EXPECT_EQ(tubes[0].sides, r.sides);
            EXPECT_EQ(tubes[0].points, r.points);
        }
    }
}

// Paths too short to have a direction and ring sizes beyond the ring
// buffers append nothing.
TEST_F(Tube, UnusableInputAppendsNothing)
{
    std::vector<Vec3> pts(20, Vec3{0, 0, 0});
    for (int i = 0; i < 20; i++) pts[i].y = (float)i;
    std::vector<float> radii(20, 1.0f);
    struct Row { int points, sides; };
    for (Row r : {Row{1, 5}, Row{0, 5}, Row{5, 0}, Row{5, 17}}) {
        EXPECT_TRUE(appendTube(batch, pts.data(), radii.data(), r.points, r.sides, kColour));
        EXPECT_EQ(batch.count, 0) << r.points << " points, " << r.sides << " sides";
    }
    EXPECT_TRUE(appendTube(batch, pts.data(), radii.data(), 20, 16, kColour));
    EXPECT_EQ(batch.indices, 2 * 16 * 39);
}

// A batch that may not grow past its first block stops the tube after its
// last whole ring; what it holds is the start of the full tube.
TEST_F(Tube, FullBatchStopsAfterAWholeRing)
{
    const int n = 300, sides = 10;
    std::vector<Vec3> pts;
    for (int i = 0; i < n; i++) pts.push_back({0.0f, 0.1f * (float)i, 0.0f});
    std::vector<float> radii(n, 0.5f);

    LineBatch full = {nullptr, nullptr, 0, 0};
    ASSERT_TRUE(appendTube(full, pts.data(), radii.data(), n, sides, kColour));

    // The first blocks of vertices and of indices (24 and 4 bytes each): the
    // tube's 11 980 indices do not fit in 8192.
    g_batchBudget = 8192 * 28;
    EXPECT_FALSE(sweep(pts, radii, sides));
    EXPECT_EQ(batch.idxCap, 8192);
    EXPECT_GT(batch.indices, 8192 - 4 * sides);
    EXPECT_EQ((batch.indices - 2 * sides) % (4 * sides), 0);
    EXPECT_EQ(batch.count, sides * (1 + (batch.indices - 2 * sides) / (4 * sides)));
    for (int v = 0; v < batch.indices; v++)
        ASSERT_TRUE(sameBits(batchVertex(batch, v), batchVertex(full, v))) << "endpoint " << v;
    freeBatch(&full);
}

}  // namespace
