// Line batches: growth, the memory budget, and drawing through a real GL.
#include <gtest/gtest.h>
#include <GLFW/glfw3.h>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>
#include <unistd.h>

#include "glcontext.h"
#include "lanes.h"
#include "render/batch.h"
#include "render/batchdraw_parts.h"
#include "world.h"
#include "system/memory.h"

// A fresh empty batch per test, freed afterwards, under the built-in budget.
class BatchTest : public OwnedBatchTest {
protected:
    LineBatch& b = batch;
};

TEST_F(BatchTest, EmptyBatchGrowsFrom8192ByDoubling)
{
    struct Case { int extra; int cap; };
    const Case cases[] = {
        {2, 8192}, {8192, 8192}, {8192 + 1, 16384},
        {16384 + 1, 4 * 8192}, {5 * 8192, 8 * 8192},
    };
    for (const Case& c : cases) {
        LineBatch e = {nullptr, nullptr, 0, 0};
        EXPECT_TRUE(batchEnsure(&e, c.extra));
        EXPECT_EQ(e.cap, c.cap) << "extra " << c.extra;
        EXPECT_EQ(e.count, 0);
        EXPECT_NE(e.pos, nullptr);
        EXPECT_NE(e.col, nullptr);
        freeBatch(&e);
    }
}

TEST_F(BatchTest, GrowsOnlyWhenCountPlusExtraExceedsCap)
{
    ASSERT_TRUE(batchEnsure(&b, 1));
    b.count = 8192 - 1;
    float* pos = b.pos;
    EXPECT_TRUE(batchEnsure(&b, 1));
    EXPECT_EQ(b.cap, 8192);
    EXPECT_EQ(b.pos, pos);
    EXPECT_TRUE(batchEnsure(&b, 2));
    EXPECT_EQ(b.cap, 16384);
    EXPECT_EQ(b.count, 8192 - 1);
}

TEST_F(BatchTest, LargeRequestJumpsStraightToItsSizeKeepingVertices)
{
    ASSERT_TRUE(batchEnsure(&b, 100));
    for (int k = 0; k < 100 * 3; k++) { b.pos[k] = 0.5f * k; b.col[k] = k / 300.0f; }
    b.count = 100;
    EXPECT_TRUE(batchEnsure(&b, 6 * 8192));
    EXPECT_EQ(b.cap, 8 * 8192);
    EXPECT_EQ(b.count, 100);
    for (int k = 0; k < 100 * 3; k++) {
        ASSERT_EQ(b.pos[k], 0.5f * k);
        ASSERT_EQ(b.col[k], k / 300.0f);
    }
}

TEST_F(BatchTest, GrowthPastTheBudgetIsRefusedAndLeavesTheBatchAsItWas)
{
    // 24 bytes a vertex and 4 an index: the budget holds exactly 16384
    // vertices, each its own endpoint.
    g_batchBudget = 16384 * 28;
    ASSERT_TRUE(batchEnsure(&b, 16384));
    b.count = 16384 - 2;
    b.pos[0] = 7.0f;
    LineBatch before = b;
    EXPECT_FALSE(batchEnsure(&b, 4));
    EXPECT_EQ(b.pos, before.pos);
    EXPECT_EQ(b.col, before.col);
    EXPECT_EQ(b.count, before.count);
    EXPECT_EQ(b.cap, before.cap);
    EXPECT_EQ(b.pos[0], 7.0f);
    // What still fits is still granted.
    EXPECT_TRUE(batchEnsure(&b, 2));
}

// A whole mesh's reservation is not held to powers of two: it takes exactly
// what it needs when that fits, else the most whole blocks of 8192 vertices
// the budget has room for, with their indices in proportion in whole blocks
// too (never more than asked), keeping what the batch holds. A vertex takes
// 24 bytes, an index 4.
TEST_F(BatchTest, GrowingWithinABudgetUsesTheBudgetNotJustItsPowersOfTwo)
{
    struct Case { size_t budget; int64_t wantVertices, wantIndices; int cap, idxCap; };
    const Case cases[] = {
        {100000 * 28, 70000, 70000, 70000, 70000},            // doubling would stop at 65536
        {100000 * 28, 150000, 150000, 12 * 8192, 12 * 8192},  // the last blocks that fit
        {3 * 8192 * 28, 5 * 8192, 5 * 8192, 3 * 8192, 3 * 8192},
        {(3 * 8192 + 5) * 28, 3 * 8192 + 4, 3 * 8192 + 4, 3 * 8192 + 4, 3 * 8192 + 4},
        {(8192 - 1) * 28, 20000, 20000, 0, 0},                // not one block fits
        // Tubes name each vertex about four times.
        {100000 * 40, 150000, 600000, 12 * 8192, 48 * 8192},
        // 4/3 of an index per vertex: 16 blocks of indices for 12 of vertices.
        {3000000, 150000, 200000, 12 * 8192, 16 * 8192},
        // Fewer indices than a block: exactly those.
        {100000 * 24 + 4000, 150000, 1000, 12 * 8192, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("budget " + std::to_string(c.budget) + ", want " +
                     std::to_string(c.wantVertices) + " and " + std::to_string(c.wantIndices));
        LineBatch e = {nullptr, nullptr, 0, 0};
        g_batchBudget = c.budget;
        EXPECT_EQ(batchGrowWithinBudget(&e, c.wantVertices, c.wantIndices), c.cap);
        EXPECT_EQ(e.cap, c.cap);
        EXPECT_EQ(e.idxCap, c.idxCap);
        EXPECT_LE(batchBytes(&e), c.budget);
        freeBatch(&e);
    }

    g_batchBudget = 100000 * 28;
    ASSERT_TRUE(batchEnsure(&b, 100));
    for (int k = 0; k < 100 * 3; k++) { b.pos[k] = 0.5f * k; b.col[k] = k / 300.0f; }
    for (int k = 0; k < 100; k++) b.idx[k] = (uint32_t)(99 - k);
    b.count = 100;
    b.indices = 100;
    unsigned generation = batchGeneration(&b);
    EXPECT_EQ(batchGrowWithinBudget(&b, 99999, 99999), 99999);
    EXPECT_EQ(b.idxCap, 99999);
    EXPECT_NE(batchGeneration(&b), generation);
    EXPECT_EQ(batchGrowWithinBudget(&b, 50, 50), 99999);   // never shrinks
    EXPECT_EQ(b.idxCap, 99999);
    EXPECT_EQ(b.count, 100);
    EXPECT_EQ(b.indices, 100);
    for (int k = 0; k < 100 * 3; k++) {
        ASSERT_EQ(b.pos[k], 0.5f * k);
        ASSERT_EQ(b.col[k], k / 300.0f);
    }
    for (int k = 0; k < 100; k++) ASSERT_EQ(b.idx[k], (uint32_t)(99 - k));
    // Later growth doubles again from there, the indices staying as they are.
    b.count = 99999 - 1;
    EXPECT_FALSE(batchEnsure(&b, 4));
    g_batchBudget = 2 * 99999 * 24 + 99999 * 4;
    EXPECT_TRUE(batchEnsure(&b, 4));
    EXPECT_EQ(b.cap, 2 * 99999);
    EXPECT_EQ(b.idxCap, 99999);
}

TEST_F(BatchTest, CountsNearTheIntLimitNeitherOverflowNorAllocate)
{
    g_batchBudget = (size_t)-1;
    ASSERT_TRUE(batchEnsure(&b, 2));
    b.count = 2;
    EXPECT_FALSE(batchEnsure(&b, INT_MAX));
    EXPECT_FALSE(batchEnsure(&b, INT_MAX - 2));
    EXPECT_EQ(b.cap, 8192);
    EXPECT_EQ(b.count, 2);
}

TEST_F(BatchTest, SegmentAppendStopsWhenTheBatchIsFull)
{
    g_batchBudget = 8192 * 28;
    int appended = 0;
    while (batchSegment(&b, {1, 2, 3}, {1, 0, 0}, {4, 5, 6}, {0, 1, 0})) appended++;
    EXPECT_EQ(appended, 8192 / 2);
    EXPECT_EQ(b.count, 8192);
    EXPECT_EQ(b.pos[3 * 8191 + 2], 6.0f);
}

// Both batches and the GL's copies of them fit in half of what the process
// may use.
TEST(MachineBudget, IsAnEighthOfTheProcessLimit)
{
    size_t saved = g_batchBudget;
    batchSetBudgetFromMachine();
    EXPECT_EQ(g_batchBudget, processMemoryLimit() / 8);
    g_batchBudget = saved;
}

// An orthographic window of 100 x 100 units matching the framebuffer.
static void setUpOrtho()
{
    testGlContext(100, 100);
    glViewport(0, 0, 100, 100);
    glMatrixMode(GL_PROJECTION); glLoadIdentity(); glOrtho(0, 100, 0, 100, -10, 10);
    glMatrixMode(GL_MODELVIEW); glLoadIdentity();
    glDisable(GL_FOG);
    glDisable(GL_DEPTH_TEST);
}

TEST_F(BatchTest, DrawsEachSegmentWithItsEndpointColours)
{
    setUpOrtho();
    batchSegment(&b, {10, 10, 0}, {1, 0, 0}, {90, 10, 0}, {0, 0, 1});
    batchSegment(&b, {20, 30, 0}, {0, 1, 0}, {20, 80, 0}, {1, 1, 0});
    batchSegment(&b, {50, 50, 0}, {0.25f, 0.5f, 0.75f}, {60, 60, 0}, {0.25f, 0.5f, 0.75f});
    auto items = captureFeedback([&] {
        glPassThrough(1.0f);
        batchDraw(&b);
        glPassThrough(2.0f);
    });
    std::vector<FeedbackItem> lines;
    bool inside = false;
    for (const FeedbackItem& it : items) {
        if (it.kind == FeedbackItem::Marker) inside = it.marker == 1.0f;
        else if (inside && it.kind == FeedbackItem::Line) lines.push_back(it);
    }
    ASSERT_EQ(lines.size(), 3u);
    const float want[3][2][5] = {   // x, y, r, g, b of each end
        {{10, 10, 1, 0, 0}, {90, 10, 0, 0, 1}},
        {{20, 30, 0, 1, 0}, {20, 80, 1, 1, 0}},
        {{50, 50, 0.25f, 0.5f, 0.75f}, {60, 60, 0.25f, 0.5f, 0.75f}},
    };
    for (int s = 0; s < 3; s++)
        for (int e = 0; e < 2; e++) {
            SCOPED_TRACE(testing::Message() << "segment " << s << " end " << e);
            const FeedbackVertex& v = lines[s].v[e];
            EXPECT_NEAR(v.x, want[s][e][0], 0.01f);
            EXPECT_NEAR(v.y, want[s][e][1], 0.01f);
            EXPECT_NEAR(v.r, want[s][e][2], 0.01f);
            EXPECT_NEAR(v.g, want[s][e][3], 0.01f);
            EXPECT_NEAR(v.b, want[s][e][4], 0.01f);
            EXPECT_NEAR(v.a, 1.0f, 1e-6f);
        }
    // Both client arrays are switched off again afterwards.
    EXPECT_FALSE(glIsEnabled(GL_VERTEX_ARRAY));
    EXPECT_FALSE(glIsEnabled(GL_COLOR_ARRAY));
}

TEST_F(BatchTest, EmptyBatchIssuesNothing)
{
    setUpOrtho();
    // Pointers that would crash if used, and client states a draw would
    // switch off: an empty batch must touch neither.
    LineBatch empty = {(float*)16, (float*)16, 0, 0};
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    GLvoid* ptrBefore = nullptr;
    const float dummy[3] = {0, 0, 0};
    glVertexPointer(3, GL_FLOAT, 0, dummy);
    glGetPointerv(GL_VERTEX_ARRAY_POINTER, &ptrBefore);
    auto items = captureFeedback([&] { batchDraw(&empty); });
    EXPECT_TRUE(items.empty());
    EXPECT_TRUE(glIsEnabled(GL_VERTEX_ARRAY));
    EXPECT_TRUE(glIsEnabled(GL_COLOR_ARRAY));
    GLvoid* ptrAfter = nullptr;
    glGetPointerv(GL_VERTEX_ARRAY_POINTER, &ptrAfter);
    EXPECT_EQ(ptrAfter, ptrBefore);
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
}

// The x of every line end batchDraw produces for b, in order, to the pixel.
static std::vector<long> drawnXs(const LineBatch* b)
{
    auto items = captureFeedback([&] { batchDraw(b); });
    std::vector<long> xs;
    for (const FeedbackItem& it : items)
        if (it.kind == FeedbackItem::Line) { xs.push_back(lround(it.v[0].x)); xs.push_back(lround(it.v[1].x)); }
    return xs;
}

TEST_F(BatchTest, RedrawAfterARebuildShowsTheNewSegments)
{
    setUpOrtho();
    // Drawn once, then rebuilt in place as a mesh stage would (count back to
    // 0, the same number of segments, other places), then once more as is.
    batchSegment(&b, {10, 10, 0}, {1, 0, 0}, {20, 10, 0}, {1, 0, 0});
    ASSERT_EQ(drawnXs(&b), (std::vector<long>{10, 20}));
    b.count = 0;
    batchSegment(&b, {30, 10, 0}, {1, 0, 0}, {40, 10, 0}, {1, 0, 0});
    EXPECT_EQ(drawnXs(&b), (std::vector<long>{30, 40}));
    EXPECT_EQ(drawnXs(&b), (std::vector<long>{30, 40}));
    // Grown by one more segment: both are drawn.
    batchSegment(&b, {50, 10, 0}, {1, 0, 0}, {60, 10, 0}, {1, 0, 0});
    EXPECT_EQ(drawnXs(&b), (std::vector<long>{30, 40, 50, 60}));
    // No buffer is left bound for the drawing that follows.
    GLint bound = -1;
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &bound);
    EXPECT_EQ(bound, 0);
}

// Shared vertices: what is drawn is the segments the indices name, in their
// order, each end in its vertex's colour.
TEST_F(BatchTest, DrawsTheSegmentsItsIndicesName)
{
    setUpOrtho();
    // A square of four shared corners, then its two diagonals.
    const float corners[4][2] = {{10, 10}, {90, 10}, {90, 90}, {10, 90}};
    const uint32_t segments[12] = {0, 1, 1, 2, 2, 3, 3, 0, 0, 2, 1, 3};
    ASSERT_TRUE(batchReserve(&b, 4, 12));
    for (int v = 0; v < 4; v++) {
        b.pos[3 * v] = corners[v][0]; b.pos[3 * v + 1] = corners[v][1]; b.pos[3 * v + 2] = 0;
        b.col[3 * v] = v == 0; b.col[3 * v + 1] = v == 1; b.col[3 * v + 2] = v >= 2;
    }
    memcpy(b.idx, segments, sizeof segments);
    b.count = 4;
    b.indices = 12;
    EXPECT_EQ(drawnXs(&b), (std::vector<long>{10, 90, 90, 90, 90, 10, 10, 10, 10, 90, 90, 10}));
    auto items = captureFeedback([&] { batchDraw(&b); });
    ASSERT_FALSE(items.empty());
    EXPECT_NEAR(items[0].v[0].r, 1.0f, 0.01f);   // vertex 0 is red,
    EXPECT_NEAR(items[0].v[1].g, 1.0f, 0.01f);   // vertex 1 green
}

// A camera at the origin looking down -z, 90 degrees wide and high, near
// plane 1, far plane 100, on a 100 x 100 pixel window: at depth 10 the view
// is 20 wide, a pixel 0.2 world units there.
static ViewPlanes perspectiveView()
{
    testGlContext(100, 100);
    glViewport(0, 0, 100, 100);
    glMatrixMode(GL_PROJECTION); glLoadIdentity(); glFrustum(-1, 1, -1, 1, 1, 100);
    glMatrixMode(GL_MODELVIEW); glLoadIdentity();
    return currentView();
}

// A chunk is left out only when its whole box lies outside one plane of the
// view; one that may reach the window, even by a pixel beside its edge, or
// whose box is not finite, is drawn.
TEST(ChunkView, LeavesOutOnlyWhatLiesWhollyOutsideOnePlane)
{
    ViewPlanes view = perspectiveView();
    const float inf = INFINITY, nan = NAN;
    struct Row { const char* what; float lo[3], hi[3]; bool outside; };
    const Row rows[] = {
        {"ahead", {-1, -1, -10}, {1, 1, -5}, false},
        {"across the left edge", {-20, -1, -10}, {-5, 1, -9}, false},
        {"across the near plane, around the eye", {-1, -1, -1}, {1, 1, 1}, false},
        {"across the far plane", {-1, -1, -120}, {1, 1, -90}, false},
        {"a pixel beside the left edge", {-10.2f, -1, -10}, {-10.2f, 1, -10}, false},
        {"ten pixels beside the left edge", {-12, -1, -10}, {-12, 1, -10}, true},
        {"ten pixels above the top edge", {-1, 12, -10}, {1, 30, -10}, true},
        {"ten pixels right of the right edge", {12, -1, -10}, {15, 1, -10}, true},
        {"below the view", {-1, -30, -10}, {1, -12, -10}, true},
        {"behind the eye", {-5, -5, 0.5f}, {5, 5, 5}, true},
        {"beyond the far plane", {-1, -1, -150}, {1, 1, -101}, true},
        {"endless", {-inf, -1, -10}, {-12, 1, -10}, false},
        {"not a number", {nan, -1, -10}, {-12, 1, -10}, false},
    };
    for (const Row& r : rows) {
        BatchChunk c = {0, 2, 0, 2, {r.lo[0], r.lo[1], r.lo[2]}, {r.hi[0], r.hi[1], r.hi[2]}};
        EXPECT_EQ(chunkOutsideView(c, view.plane), r.outside) << r.what;
    }
}

// A chunk is beyond the fog only when its whole box lies ahead of the eye
// farther than the distance, by more than single precision could blur:
// the eye at the origin looking down -z, or down +x, or 100000 units out,
// where a unit of slack is no more than the shader's own rounding.
TEST(ChunkFog, LeavesOutOnlyWhatLiesWhollyBeyondTheDistance)
{
    const float inf = INFINITY, nan = NAN;
    struct Row { const char* what; double eyeZ[4]; double beyond; float lo[3], hi[3]; bool hidden; };
    const Row rows[] = {
        {"wholly beyond", {0, 0, 1, 0}, 120, {-5, 0, -150}, {5, 3, -130}, true},
        {"its nearest corner at the distance", {0, 0, 1, 0}, 120, {-5, 0, -150}, {5, 3, -120}, false},
        {"a hundredth beyond", {0, 0, 1, 0}, 120, {-5, 0, -150}, {5, 3, -120.01f}, true},
        {"across the distance", {0, 0, 1, 0}, 120, {-5, 0, -130}, {5, 3, -110}, false},
        {"as far behind the eye", {0, 0, 1, 0}, 120, {-5, 0, 130}, {5, 3, 150}, false},
        {"no distance hides anything", {0, 0, 1, 0}, 0, {-5, 0, -150}, {5, 3, -130}, false},
        {"looking down +x, beyond", {-1, 0, 0, 0}, 120, {130, 0, -5}, {150, 3, 5}, true},
        {"looking down +x, beside", {-1, 0, 0, 0}, 120, {-5, 0, 130}, {5, 3, 150}, false},
        {"far out, within the slack", {0, 0, 1, 1e5}, 120, {-5, 0, -100130}, {5, 3, -100120.5f}, false},
        {"far out, beyond the slack", {0, 0, 1, 1e5}, 120, {-5, 0, -100130}, {5, 3, -100123}, true},
        {"endless", {0, 0, 1, 0}, 120, {-5, 0, -inf}, {5, 3, -130}, false},
        {"not a number", {0, 0, 1, 0}, 120, {nan, 0, -150}, {5, 3, -130}, false},
    };
    for (const Row& r : rows) {
        BatchChunk c = {0, 2, 0, 2, {r.lo[0], r.lo[1], r.lo[2]}, {r.hi[0], r.hi[1], r.hi[2]}};
        EXPECT_EQ(chunkBeyondFog(c, r.eyeZ, r.beyond), r.hidden) << r.what;
    }
}

// A chunk's box is the box of its vertices, whatever their number, and the
// whole space once one of them is not a finite point; every lane width
// gives the same bits.
TEST_F(BatchTest, ChunkBoxIsTheBoxOfItsVerticesAtEveryLaneWidth)
{
    const float inf = INFINITY, nan = NAN;
    struct Row { const char* what; float odd; bool whole; };
    const Row rows[] = {
        {"finite", 0.5f, false}, {"a negative zero", -0.0f, false},
        {"endless", inf, true}, {"endless below", -inf, true}, {"not a number", nan, true},
    };
    for (const Row& r : rows)
        for (int vertices = 1; vertices <= 30; vertices++) {
            SCOPED_TRACE(testing::Message() << r.what << ", " << vertices << " vertices");
            b.count = 0;
            ASSERT_TRUE(batchReserve(&b, vertices, 0));
            float lo[3] = {inf, inf, inf}, hi[3] = {-inf, -inf, -inf};
            for (int v = 0; v < vertices; v++)
                for (int a = 0; a < 3; a++) {
                    float x = (float)((v * 7 + a * 3) % 11) - 5.0f + 0.25f * (float)a;
                    if (v == vertices / 2 && a == vertices % 3) x = r.odd;
                    b.pos[3 * v + a] = x;
                    if (x < lo[a]) lo[a] = x;
                    if (x > hi[a]) hi[a] = x;
                }
            b.count = vertices;
            BatchChunk first = {0, 0, 0, vertices, {0, 0, 0}, {0, 0, 0}};
            for (int lanes : laneWidths()) {
                LanesFor scope(lanes);
                BatchChunk c = {0, 0, 0, vertices, {0, 0, 0}, {0, 0, 0}};
                chunkBounds(&b, &c);
                for (int a = 0; a < 3; a++) {
                    EXPECT_EQ(c.lo[a], r.whole ? -inf : lo[a]) << "lanes " << lanes;
                    EXPECT_EQ(c.hi[a], r.whole ? inf : hi[a]) << "lanes " << lanes;
                }
                if (lanes == laneWidths()[0]) first = c;
                EXPECT_EQ(memcmp(first.lo, c.lo, sizeof c.lo), 0) << "lanes " << lanes;
                EXPECT_EQ(memcmp(first.hi, c.hi, sizeof c.hi), 0) << "lanes " << lanes;
            }
        }
}

// A field of short segments in front of, beside and behind a perspective
// camera, in chunks of a few segments each, with segments after the last
// chunk: drawn chunk by chunk it gives the plain drawing's very pixels, and
// not every chunk reached the GL.
TEST_F(BatchTest, ChunkedDrawingGivesThePlainPictureBitForBit)
{
    perspectiveView();
    glClearColor(0, 0, 0, 1);
    glEnable(GL_LINE_SMOOTH);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_DEPTH_TEST);
    int outside = 0;
    ViewPlanes view = currentView();
    for (int row = -40; row <= 40; row++) {
        batchOpenChunk(&b);
        for (int k = -40; k <= 40; k++) {
            float x = 0.7f * (float)k, z = -0.9f * (float)row - 0.3f, y = 0.05f * (float)(k % 7);
            batchSegment(&b, {x, y - 1.0f, z}, {1, 0.5f, 0}, {x + 0.5f, y + 0.2f, z - 0.4f},
                         {0, 0.5f, 1});
            if (k % 9 == 0) batchOpenChunk(&b);
        }
    }
    batchCloseChunks(&b);
    for (int k = 0; k < b.chunkCount; k++) outside += chunkOutsideView(b.chunks[k], view.plane);
    batchSegment(&b, {-5, -1, -20}, {1, 1, 1}, {5, 1, -20}, {1, 1, 1});   // past the last chunk
    EXPECT_GT(outside, b.chunkCount / 4);
    EXPECT_LT(outside, b.chunkCount);

    std::vector<unsigned char> chunked(100 * 100 * 4), plain(100 * 100 * 4);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    batchDraw(&b);
    glReadPixels(0, 0, 100, 100, GL_RGBA, GL_UNSIGNED_BYTE, chunked.data());
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    batchDrawPlain(&b);
    glReadPixels(0, 0, 100, 100, GL_RGBA, GL_UNSIGNED_BYTE, plain.data());
    EXPECT_TRUE(chunked == plain);
    int lit = 0;
    for (size_t i = 0; i < plain.size(); i += 4) lit += plain[i] + plain[i + 1] + plain[i + 2] > 0;
    EXPECT_GT(lit, 1000);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_LINE_SMOOTH);
}
