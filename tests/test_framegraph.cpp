// The frame-time graph drawn through a real GL context and read back with
// GL feedback (window coordinates, y up from the bottom edge): the guides at
// their heights with their times written beside them, one vertex per frame
// kept, 0 ms lifted off the bottom edge, the top clamped at 50 ms with a
// mark over each frame past it, and the figures of its label.
#include <gtest/gtest.h>

#include <cmath>
#include <GLFW/glfw3.h>

#include "glcontext.h"
#include "app/keys.h"
#include "state/runstate.h"
#include "frametime.h"
#include "overlay/framegraph.h"
#include "overlay/overlay.h"

namespace {

const int kW = 400, kH = 300;

enum Series { WALL, WORK, GUIDE, MARK, OTHER };

Series seriesOf(const FeedbackVertex& v)
{
    auto near = [&](float r, float g, float b) {
        return fabsf(v.r - r) < 0.01f && fabsf(v.g - g) < 0.01f && fabsf(v.b - b) < 0.01f;
    };
    if (near(0.95f, 0.85f, 0.35f)) return WALL;
    if (near(0.55f, 1.0f, 0.75f)) return WORK;
    if (near(0.45f, 0.7f, 0.85f)) return GUIDE;
    if (near(1.0f, 0.4f, 0.3f)) return MARK;
    return OTHER;
}

const float kTop = kFrameGraphLift + kFrameGraphHeight;   // the graph's top, pixels up

bool fullWidth(const FeedbackItem& it) { return fabsf(fabsf(it.v[1].x - it.v[0].x) - kW) < 0.01f; }

// The graph's segments of one series (the label above it left out; of the
// guide colour, the guides' lines or, with `labels`, the strokes of their
// times).
std::vector<FeedbackItem> segmentsOf(const std::vector<FeedbackItem>& items, Series s, bool labels = false)
{
    std::vector<FeedbackItem> out;
    for (const FeedbackItem& it : items)
        if (it.kind == FeedbackItem::Line && seriesOf(it.v[0]) == s &&
            it.v[0].y <= kTop + 0.5f && it.v[1].y <= kTop + 0.5f &&
            (s != GUIDE || fullWidth(it) != labels))
            out.push_back(it);
    return out;
}

std::vector<FeedbackItem> drawGraph()
{
    testGlContext(kW, kH);
    fbWidth = kW;
    fbHeight = kH;
    return captureFeedback([] {
        beginOverlay();
        drawFrameGraph();
        endOverlay();
    });
}

float heightOf(float ms) { return 3.0f + fminf(ms, 50.0f) / 50.0f * 120.0f; }

}  // namespace

// Guides across the width at 16.7 and 33.3 ms: 40.08 and 79.92 pixels above
// 0 ms, which is 3 pixels up; their times are written just above them at
// the left edge. A full graph is a strip of 240 vertices per series, oldest
// at the left edge, newest at the right, each at its frame's time; 80 ms
// stops at the top, and each such frame has a mark above the top.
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
    float want[] = {43.08f, 82.92f};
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
        clamped |= fabsf(s.v[0].y - kTop) < 0.01f;
    EXPECT_TRUE(clamped) << "80 ms frames drawn at the 50 ms top";

    // The kept frames 60 .. 299 past the top are 107, 157, 207 and 257: one
    // upright mark from the top up over each, where its frame stands.
    std::vector<FeedbackItem> marks;
    for (const FeedbackItem& it : items)
        if (it.kind == FeedbackItem::Line && seriesOf(it.v[0]) == MARK) marks.push_back(it);
    ASSERT_EQ(marks.size(), 4u);
    float step = (kW - 1.0f) / 239.0f;
    for (size_t m = 0; m < marks.size(); m++) {
        float x = (float)(107 + 50 * (int)m - 60) * step;
        EXPECT_NEAR(marks[m].v[0].x, x, 0.01f);
        EXPECT_NEAR(marks[m].v[1].x, x, 0.01f);
        EXPECT_NEAR(fminf(marks[m].v[0].y, marks[m].v[1].y), kTop, 0.01f);
        EXPECT_NEAR(fabsf(marks[m].v[1].y - marks[m].v[0].y), 4.0f, 0.01f);
    }

    // "16.7" and "33.3" in strokes between each guide and the one above it,
    // at the left edge: 3+10+1+2 strokes for the first, 8+8+1+8 the second.
    std::vector<FeedbackItem> labels = segmentsOf(items, GUIDE, true);
    int below[2] = {0, 0};
    for (const FeedbackItem& it : labels) {
        EXPECT_LT(fmaxf(it.v[0].x, it.v[1].x), 60.0f);
        float y = fminf(it.v[0].y, it.v[1].y);
        below[y > want[1] ? 1 : 0]++;
        EXPECT_GT(y, want[0]);
    }
    EXPECT_EQ(below[0], 16) << "16.7 above the lower guide";
    EXPECT_EQ(below[1], 25) << "33.3 above the upper guide";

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
        if (it.kind == FeedbackItem::Line && seriesOf(it.v[0]) == WALL && it.v[0].y > kTop + 1.0f) above++;
    EXPECT_GT(above, 20) << "the label's strokes";
}

// F3 shows and hides it (once per press); the frame's two ends make one frame
// whole from its start to the next, its work no longer than the whole, and
// the graph keeps it.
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
    double wall, work;
    frameTimeStart();
    EXPECT_FALSE(lastWholeFrame(&wall, &work));
    frameTimeEnd();
    frameTimeStart();
    ASSERT_TRUE(lastWholeFrame(&wall, &work));
    EXPECT_GE(wall, work);
    EXPECT_GE(work, 0.0);
    frameGraphRecord((float)(1000.0 * wall), (float)(1000.0 * work));
    EXPECT_EQ(frameGraphCount(), 1);
    float fps, p99;
    frameGraphStats(&fps, &p99);
    EXPECT_GT(fps, 0.0f);
}
