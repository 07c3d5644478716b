// The stroke font as the GL sees it: the glyph tables, the upper-casing, the
// blank cells and where each stroke lands on the screen.
#include <gtest/gtest.h>
#include <GLFW/glfw3.h>
#include <cmath>
#include <string>
#include <vector>
#include "glcontext.h"
#include "overlay/font.h"

namespace {

const int kW = 512, kH = 256;   // the test framebuffer, pixels

// One stroke in the overlay's screen space (origin top-left, y down).
struct Stroke { float x0, y0, x1, y1; };

// The strokes draw() produces, in emission order, mapped back from window
// coordinates (y up) to the y-down screen space drawText works in.
std::vector<Stroke> strokesOf(const std::function<void()>& draw)
{
    testGlContext(kW, kH);
    glMatrixMode(GL_PROJECTION); glLoadIdentity(); glOrtho(0, kW, kH, 0, -1, 1);
    glMatrixMode(GL_MODELVIEW); glLoadIdentity();
    std::vector<Stroke> out;
    for (const FeedbackItem& it : captureFeedback(draw)) {
        EXPECT_EQ(it.kind, FeedbackItem::Line);
        if (it.kind != FeedbackItem::Line) continue;
        out.push_back({it.v[0].x, kH - it.v[0].y, it.v[1].x, kH - it.v[1].y});
    }
    return out;
}

std::vector<Stroke> textStrokes(const char* text, float x, float y, float scale)
{
    return strokesOf([&] { drawText(text, x, y, scale); });
}

void expectSameStrokes(const std::vector<Stroke>& got, const std::vector<Stroke>& want)
{
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); i++) {
        EXPECT_NEAR(got[i].x0, want[i].x0, 1e-3) << "stroke " << i;
        EXPECT_NEAR(got[i].y0, want[i].y0, 1e-3) << "stroke " << i;
        EXPECT_NEAR(got[i].x1, want[i].x1, 1e-3) << "stroke " << i;
        EXPECT_NEAR(got[i].y1, want[i].y1, 1e-3) << "stroke " << i;
    }
}

}  // namespace

// Every glyph holds its listed number of strokes, and drawing the character
// alone emits exactly those strokes from the table, in order.
TEST(StrokeFont, EachGlyphDrawsItsOwnStrokes)
{
    struct Row { char c; int count; } rows[] = {
        {'%', 3}, {',', 1}, {'-', 1}, {'.', 1}, {'/', 1},
        {'0', 9}, {'1', 3}, {'2', 6}, {'3', 8}, {'4', 3},
        {'5', 8}, {'6', 10}, {'7', 2}, {'8', 15}, {'9', 10},
        {':', 2}, {'=', 2}, {'[', 3}, {']', 3},
        {'A', 3}, {'B', 6}, {'C', 5}, {'D', 6}, {'E', 4}, {'F', 3}, {'G', 7},
        {'H', 3}, {'I', 3}, {'J', 4}, {'K', 3}, {'L', 2}, {'M', 4}, {'N', 3},
        {'O', 8}, {'P', 4}, {'Q', 9}, {'R', 5}, {'S', 9}, {'T', 2}, {'U', 5},
        {'V', 2}, {'W', 4}, {'X', 2}, {'Y', 3}, {'Z', 3},
    };
    const float x = 20, y = 30, s = 4;
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string("glyph ") + r.c);
        Glyph g = glyphFor(r.c);
        ASSERT_EQ(g.count, r.count);
        std::vector<Stroke> want;
        for (int i = 0; i < g.count; i++) {
            const GlyphSegment& seg = g.segs[i];
            for (float v : {seg.x0, seg.y0, seg.x1, seg.y1}) {
                EXPECT_EQ(v, std::floor(v));                 // whole grid units
                EXPECT_GE(v, r.c == ',' ? -1.0f : 0.0f);     // only the comma dips
            }
            EXPECT_LE(std::max(seg.x0, seg.x1), 4.0f);
            EXPECT_LE(std::max(seg.y0, seg.y1), 6.0f);
            want.push_back({x + seg.x0 * s, y + (6 - seg.y0) * s, x + seg.x1 * s, y + (6 - seg.y1) * s});
        }
        char text[2] = {r.c, 0};
        expectSameStrokes(textStrokes(text, x, y, s), want);
    }
    for (int c : {(int)' ', (int)'+', (int)'a', (int)'!', (int)'?', (int)'(', 0x7f, 0xc3})
        EXPECT_EQ(glyphFor(c).count, 0) << "char " << c;
}

// A short text lands where the pen and the scale put it: glyph row 6 on y,
// the baseline on y + 6 * scale, the second character one 5-unit cell on.
TEST(StrokeFont, StrokesLandWherePenAndScalePutThem)
{
    expectSameStrokes(textStrokes("L7", 10, 20, 3), {
        {10, 20, 10, 38}, {10, 38, 22, 38},      // L: (0,6)-(0,0), (0,0)-(4,0)
        {25, 20, 37, 20}, {37, 20, 28, 38},      // 7 at pen 10 + 5 * 3
    });
    expectSameStrokes(textStrokes("-", 100.5f, 7.25f, 0.5f), {{101.0f, 8.75f, 102.0f, 8.75f}});
}

// Lower case is drawn in capitals, stroke for stroke.
TEST(StrokeFont, LowerCaseDrawsLikeUpperCase)
{
    expectSameStrokes(textStrokes("floor alt: on", 5, 40, 3),
                      textStrokes("FLOOR ALT: ON", 5, 40, 3));
}

// A character without a glyph still takes its 5-unit cell and draws nothing
// in it; every byte of the text takes a cell.
TEST(StrokeFont, CharactersWithoutGlyphsLeaveBlankCells)
{
    struct Row { const char* text; int cellsBeforeB; } rows[] = {
        {"A B", 2}, {"A+B", 2}, {"A\tB", 2}, {"A  ~B", 4}, {"A\xc3\xa9" "B", 3}, {"B", 0},
    };
    const float x = 12, y = 50, s = 2.5f;
    std::vector<Stroke> a = textStrokes("A", x, y, s);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text);
        std::vector<Stroke> want = r.cellsBeforeB ? a : std::vector<Stroke>{};
        for (const Stroke& b : textStrokes("B", x + 5 * s * r.cellsBeforeB, y, s)) want.push_back(b);
        expectSameStrokes(textStrokes(r.text, x, y, s), want);
    }
}

// Texts of only glyphless characters, and the empty text, emit nothing.
TEST(StrokeFont, TextWithoutGlyphsEmitsNoPrimitive)
{
    for (const char* text : {"", " ", "+ + +", "~!?()", "\xff\x80"})
        EXPECT_TRUE(textStrokes(text, 10, 10, 3).empty()) << '"' << text << '"';
}

// The comma's tail ends one unit below the baseline, at y + 7 * scale, and
// nothing else in a line of text reaches below the baseline.
TEST(StrokeFont, CommaTailEndsOneUnitBelowBaseline)
{
    const float y = 40, s = 3;
    float lowest = 0;
    for (const Stroke& st : textStrokes(",", 10, y, s)) lowest = std::max({lowest, st.y0, st.y1});
    EXPECT_FLOAT_EQ(lowest, y + 7 * s);
    lowest = 0;
    for (const Stroke& st : textStrokes("QJ%[]/8G", 10, y, s)) lowest = std::max({lowest, st.y0, st.y1});
    EXPECT_FLOAT_EQ(lowest, y + 6 * s);
}
