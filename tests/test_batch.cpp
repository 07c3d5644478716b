// Line batches: growth, the memory budget, and drawing through a real GL.
#include <gtest/gtest.h>
#include <GLFW/glfw3.h>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <unistd.h>

#include "glcontext.h"
#include "render/batch.h"
#include "world.h"
#include "system/memory.h"

// A fresh empty batch per test, freed afterwards, under the built-in budget.
class BatchTest : public ::testing::Test {
protected:
    LineBatch b = {nullptr, nullptr, 0, 0};
    void SetUp() override { resetWorld(); }
    void TearDown() override
    {
        free(b.pos);
        free(b.col);
        resetWorld();
    }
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
        free(e.pos);
        free(e.col);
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
    // 24 bytes a vertex: the budget holds exactly 16384 vertices.
    g_batchBudget = 16384 * 24;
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
// the budget has room for, keeping what the batch holds.
TEST_F(BatchTest, GrowingWithinABudgetUsesTheBudgetNotJustItsPowersOfTwo)
{
    struct Case { size_t budgetVertices; int64_t want; int cap; };
    const Case cases[] = {
        {100000, 70000, 70000},                 // doubling would stop at 65536
        {100000, 150000, 12 * 8192},            // 98304, the last block that fits
        {3 * 8192, 5 * 8192, 3 * 8192},
        {3 * 8192 + 5, 3 * 8192 + 4, 3 * 8192 + 4},
        {8192 - 1, 20000, 0},                   // not one block fits
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("budget " + std::to_string(c.budgetVertices) + ", want " + std::to_string(c.want));
        LineBatch e = {nullptr, nullptr, 0, 0};
        g_batchBudget = c.budgetVertices * 24;
        EXPECT_EQ(batchGrowWithinBudget(&e, c.want), c.cap);
        EXPECT_EQ(e.cap, c.cap);
        free(e.pos);
        free(e.col);
    }

    g_batchBudget = 100000 * 24;
    ASSERT_TRUE(batchEnsure(&b, 100));
    for (int k = 0; k < 100 * 3; k++) { b.pos[k] = 0.5f * k; b.col[k] = k / 300.0f; }
    b.count = 100;
    unsigned generation = batchGeneration(&b);
    EXPECT_EQ(batchGrowWithinBudget(&b, 99999), 99999);
    EXPECT_NE(batchGeneration(&b), generation);
    EXPECT_EQ(batchGrowWithinBudget(&b, 50), 99999);   // never shrinks
    EXPECT_EQ(b.count, 100);
    for (int k = 0; k < 100 * 3; k++) {
        ASSERT_EQ(b.pos[k], 0.5f * k);
        ASSERT_EQ(b.col[k], k / 300.0f);
    }
    // Later growth doubles again from there.
    b.count = 99999 - 1;
    EXPECT_FALSE(batchEnsure(&b, 4));
    g_batchBudget = 2 * 99999 * 24;
    EXPECT_TRUE(batchEnsure(&b, 4));
    EXPECT_EQ(b.cap, 2 * 99999);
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
    g_batchBudget = 8192 * 24;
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
