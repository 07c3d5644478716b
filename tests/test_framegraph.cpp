// The frame-time graph drawn through a real GL context and read back with
// GL feedback (window coordinates, y up from the bottom edge): the guides at
// their heights, one vertex per frame kept, the top clamped at 50 ms, and
// the figures of its label.
#include <gtest/gtest.h>

#include <cmath>
#include <GLFW/glfw3.h>

#include "glcontext.h"
#include "app/keys.h"
#include "state/runstate.h"
#include "timedemo.h"
#include "overlay/framegraph.h"

namespace {

const int kW = 400, kH = 300;

enum Series { WALL, WORK, GUIDE, OTHER };

Series seriesOf(const FeedbackVertex& v)
{
    auto near = [&](float r, float g, float b) {
        return fabsf(v.r - r) < 0.01f && fabsf(v.g - g) < 0.01f && fabsf(v.b - b) < 0.01f;
    };
    if (near(0.95f, 0.85f, 0.35f)) return WALL;
    if (near(0.55f, 1.0f, 0.75f)) return WORK;
    if (near(0.45f, 0.7f, 0.85f)) return GUIDE;
    return OTHER;
}

// The graph's segments of one series (the label above it left out).
std::vector<FeedbackItem> segmentsOf(const std::vector<FeedbackItem>& items, Series s)
{
    std::vector<FeedbackItem> out;
    for (const FeedbackItem& it : items)
        if (it.kind == FeedbackItem::Line && seriesOf(it.v[0]) == s &&
            it.v[0].y <= kFrameGraphHeight + 0.5f && it.v[1].y <= kFrameGraphHeight + 0.5f)
            out.push_back(it);
    return out;
}

std::vector<FeedbackItem> drawGraph()
{
    testGlContext(kW, kH);
    fbWidth = kW;
    fbHeight = kH;
    return captureFeedback(drawFrameGraph);
}

float heightOf(float ms) { return fminf(ms, 50.0f) / 50.0f * 120.0f; }

}  // namespace

// Guides across the width at 16.7 and 33.3 ms: 40.08 and 79.92 pixels up.
// A full graph is a strip of 240 vertices per series, oldest at the left
// edge, newest at the right, each at its frame's time; 80 ms stops at the top.
TEST(FrameGraph, GuidesAndOneVertexPerKeptFrame)
{
    frameGraphReset();
    auto wallOf = [](int i) { return i % 50 == 7 ? 80.0f : 5.0f + (float)(i % 30); };
    auto workOf = [](int i) { return 1.0f + (float)(i % 10) * 0.5f; };
    for (int i = 0; i < 300; i++) frameGraphRecord(wallOf(i), workOf(i));
    EXPECT_EQ(frameGraphCount(), 240);
    std::vector<FeedbackItem> items = drawGraph();

    std::vector<FeedbackItem> guides = segmentsOf(items, GUIDE);
    ASSERT_EQ(guides.size(), 2u);
    float want[] = {40.08f, 79.92f};
    for (int g = 0; g < 2; g++) {
        EXPECT_NEAR(guides[g].v[0].y, want[g], 0.01f);
        EXPECT_NEAR(guides[g].v[1].y, want[g], 0.01f);
        EXPECT_NEAR(fabsf(guides[g].v[1].x - guides[g].v[0].x), (float)kW, 0.01f);
    }

    struct Row { Series s; float (*ms)(int); } rows[] = {{WALL, wallOf}, {WORK, workOf}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.s == WALL ? "wall" : "work");
        std::vector<FeedbackItem> segs = segmentsOf(items, r.s);
        ASSERT_EQ(segs.size(), 239u) << "240 vertices in one strip";
        for (size_t k = 0; k < segs.size(); k++) {
            int frame = 60 + (int)k;   // the oldest kept frame is the 61st recorded
            EXPECT_NEAR(segs[k].v[0].y, heightOf(r.ms(frame)), 0.01f) << "segment " << k;
            EXPECT_NEAR(segs[k].v[1].y, heightOf(r.ms(frame + 1)), 0.01f) << "segment " << k;
        }
        EXPECT_NEAR(segs.front().v[0].x, 0.0f, 0.01f);
        EXPECT_NEAR(segs.back().v[1].x, (float)(kW - 1), 0.01f);
    }
    bool clamped = false;
    for (const FeedbackItem& s : segmentsOf(items, WALL))
        clamped |= fabsf(s.v[0].y - 120.0f) < 0.01f;
    EXPECT_TRUE(clamped) << "80 ms frames drawn at the 50 ms top";

    // A few frames kept: a strip of as many vertices, ending at the right edge.
    frameGraphReset();
    for (int i = 0; i < 3; i++) frameGraphRecord(10.0f, 2.0f);
    items = drawGraph();
    std::vector<FeedbackItem> segs = segmentsOf(items, WALL);
    ASSERT_EQ(segs.size(), 2u);
    EXPECT_NEAR(segs.back().v[1].x, (float)(kW - 1), 0.01f);
    EXPECT_NEAR(segs[0].v[0].y, heightOf(10.0f), 0.01f);
}

// The label's figures over the kept frames: frame rate from their total
// time, 99th percentile by nearest rank; nothing kept gives zeros. The
// label itself is drawn above the graph.
TEST(FrameGraph, FrameRateAndPercentile)
{
    float fps, p99;
    frameGraphReset();
    frameGraphStats(&fps, &p99);
    EXPECT_EQ(fps, 0.0f);
    EXPECT_EQ(p99, 0.0f);

    for (int i = 0; i < 300; i++) frameGraphRecord(i % 80 == 0 ? 100.0f : 20.0f, 1.0f);
    frameGraphStats(&fps, &p99);
    EXPECT_NEAR(p99, 100.0f, 1e-4f) << "3 slow frames of the 240 kept";
    EXPECT_NEAR(fps, 240.0f / (237 * 0.020f + 3 * 0.100f), 0.01f);

    int above = 0;
    for (const FeedbackItem& it : drawGraph())
        if (it.kind == FeedbackItem::Line && it.v[0].y > kFrameGraphHeight + 1.0f) above++;
    EXPECT_GT(above, 20) << "the label's strokes";
}

// F3 shows and hides it (once per press); the frame's two ends book one frame
// from its start to the next, its work no longer than the whole.
TEST(FrameGraph, F3TogglesAndTheClockBooksFrames)
{
    GLFWwindow* window = testGlContext(kW, kH);
    g_showFrameGraph = false;
    keyCB(window, GLFW_KEY_F3, 0, GLFW_PRESS, 0);
    EXPECT_TRUE(g_showFrameGraph);
    keyCB(window, GLFW_KEY_F3, 0, GLFW_REPEAT, 0);
    EXPECT_TRUE(g_showFrameGraph);
    keyCB(window, GLFW_KEY_F3, 0, GLFW_PRESS, 0);
    EXPECT_FALSE(g_showFrameGraph);

    frameGraphReset();
    timedemoFrameStart(0.0f);
    EXPECT_EQ(frameGraphCount(), 0);
    timedemoFrameEnd(window);
    timedemoFrameStart(0.0f);
    EXPECT_EQ(frameGraphCount(), 1);
    float fps, p99;
    frameGraphStats(&fps, &p99);
    EXPECT_GT(fps, 0.0f);
}
