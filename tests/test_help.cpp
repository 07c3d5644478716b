// The help screen: the key names it is given and shows, the keys that open
// and close it (Escape closes it first and quits only with no help shown),
// and its drawing, whole on windows of every shape and leaving the scene's
// GL state as it was.
#include <gtest/gtest.h>
#include <GLFW/glfw3.h>
#include <algorithm>
#include <string>
#include "glcontext.h"
#include "app/keys.h"
#include "state/runstate.h"
#include "overlay/help.h"
#include "overlay/keylabel.h"
#include "overlay/overlay.h"
#include "world.h"

namespace {

class Help : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetWorld();
        g_showHelp = false;
        for (int key = 0; key <= GLFW_KEY_LAST; key++) helpNameKey(key, nullptr);
    }
    void TearDown() override
    {
        SetUp();
        resetWorld();
    }
};

}  // namespace

// A layout's names are shown in capitals, accents and marks included; a
// name the font cannot draw, or none, leaves the US name; the keys that
// print nothing keep their usual names whatever they are given.
TEST_F(Help, ShowsTheNamesItIsGivenInCapitals)
{
    struct Row { int key; const char* given; bool taken; const char* shown; } rows[] = {
        {GLFW_KEY_W, "z", true, "Z"},
        {GLFW_KEY_A, "q", true, "Q"},
        {GLFW_KEY_2, "\xc3\xa9", true, "\xc3\x89"},             // é becomes É
        {GLFW_KEY_9, "\xc3\xa7", true, "\xc3\x87"},             // ç becomes Ç
        {GLFW_KEY_MINUS, "\xc3\x9f", true, "\xc3\x9f"},         // ß stays
        {GLFW_KEY_COMMA, ";", true, ";"},
        {GLFW_KEY_1, "&", true, "&"},
        {GLFW_KEY_EQUAL, "\xc2\xb4", true, "\xc2\xb4"},         // a dead acute
        {GLFW_KEY_PERIOD, "\xe2\x82\xac", false, "."},          // a euro sign: three bytes
        {GLFW_KEY_SLASH, "\xc3", false, "/"},                   // cut short
        {GLFW_KEY_M, "\xc3\xb8", false, "M"},                   // ø has no glyph here
        {GLFW_KEY_K, "", true, "K"},
        {GLFW_KEY_J, nullptr, true, "J"},
        {GLFW_KEY_SPACE, "x", true, "SPACE"},
        {GLFW_KEY_PAGE_UP, nullptr, true, "PGUP"},
        {GLFW_KEY_ESCAPE, nullptr, true, "ESC"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.key);
        EXPECT_EQ(helpNameKey(r.key, r.given), r.taken);
        EXPECT_STREQ(helpKeyName(r.key), r.shown);
    }
    // Two keys without a name given are named at once, as a pair is: each
    // keeps its own (T/Y, never Y/Y).
    const char* t = helpKeyName(GLFW_KEY_T);
    const char* y = helpKeyName(GLFW_KEY_Y);
    EXPECT_STREQ(t, "T");
    EXPECT_STREQ(y, "Y");
    EXPECT_FALSE(helpNameKey(-1, "a"));
    EXPECT_FALSE(helpNameKey(GLFW_KEY_LAST + 1, "a"));
    char out[4];
    EXPECT_FALSE(labelUpper("abcd", out, sizeof out)) << "too long for its room";
    EXPECT_STREQ(out, "");
}

// F1 and H open and close it on a press; Escape with the help shown closes
// it and the program goes on, and so do the repeats of that Escape held
// down; the next Escape quits.
TEST_F(Help, F1AndHToggleAndEscapeClosesBeforeItQuits)
{
    GLFWwindow* window = testGlContext(320, 200);
    glfwSetWindowShouldClose(window, GLFW_FALSE);
    struct Step { int key, action; bool help, quit; } steps[] = {
        {GLFW_KEY_F1, GLFW_PRESS, true, false},     {GLFW_KEY_F1, GLFW_REPEAT, true, false},
        {GLFW_KEY_F1, GLFW_RELEASE, true, false},   {GLFW_KEY_F1, GLFW_PRESS, false, false},
        {GLFW_KEY_H, GLFW_PRESS, true, false},      {GLFW_KEY_W, GLFW_PRESS, true, false},
        {GLFW_KEY_ESCAPE, GLFW_PRESS, false, false}, {GLFW_KEY_ESCAPE, GLFW_REPEAT, false, false},
        {GLFW_KEY_ESCAPE, GLFW_REPEAT, false, false}, {GLFW_KEY_ESCAPE, GLFW_RELEASE, false, false},
        {GLFW_KEY_ESCAPE, GLFW_PRESS, false, true},
    };
    int n = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE("step " + std::to_string(++n));
        keyCB(window, s.key, 0, s.action, 0);
        EXPECT_EQ(g_showHelp, s.help);
        EXPECT_EQ(glfwWindowShouldClose(window) != 0, s.quit);
    }
    glfwSetWindowShouldClose(window, GLFW_FALSE);
}

// The help is whole on every window (nothing cut at an edge, its strokes as
// many as on the usual window); the key cells it reports stand in their
// columns, for the keys that start a line only.
TEST_F(Help, IsWholeOnWindowsOfEveryShape)
{
    auto strokes = [](int w, int h, bool* onEdge) {
        testGlContext(w, h);
        fbWidth = w;
        fbHeight = h;
        int n = 0;
        *onEdge = false;
        for (const FeedbackItem& it : captureFeedback([] {
                 beginOverlay();
                 drawHelp();
                 endOverlay();
             })) {
            if (it.kind != FeedbackItem::Line) continue;
            n++;
            for (const FeedbackVertex& v : it.v)
                *onEdge |= v.x < 0.01f || v.x > w - 0.01f || v.y < 0.01f || v.y > h - 0.01f;
        }
        return n;
    };
    bool edge;
    int usual = strokes(1280, 720, &edge);
    EXPECT_GT(usual, 1000);
    EXPECT_FALSE(edge);
    for (auto size : {std::pair<int, int>{480, 640}, {900, 300}, {320, 200}, {3840, 2160}}) {
        SCOPED_TRACE(std::to_string(size.first) + "x" + std::to_string(size.second));
        EXPECT_EQ(strokes(size.first, size.second, &edge), usual);
        EXPECT_FALSE(edge);
    }

    float x, y, u;
    ASSERT_TRUE(helpKeyCell(1280, 720, GLFW_KEY_W, &x, &y, &u));
    EXPECT_EQ(u, 3.0f);
    EXPECT_FALSE(helpKeyCell(1280, 720, GLFW_KEY_Z, &x, &y, &u)) << "Z acts on nothing";
    ASSERT_TRUE(helpKeyCell(1280, 720, GLFW_KEY_1, &x, &y, &u));
    EXPECT_GT(x, 640.0f) << "the setting keys stand in the right column";
}

// Escape's line says what Escape does once the help is closed: QUIT in a
// program of its own, what a page says instead (it cannot quit); the longer
// words still keep to the left column.
TEST_F(Help, EscapesLineSaysWhatEscapeDoesAndKeepsToItsColumn)
{
    EXPECT_STREQ(helpKeyDoes(GLFW_KEY_ESCAPE), "QUIT");
    EXPECT_STREQ(helpKeyDoes(GLFW_KEY_G), "ALTITUDE GAUGE");
    testGlContext(1280, 720);
    fbWidth = 1280;
    fbHeight = 720;
    float rightX, y, u;
    ASSERT_TRUE(helpKeyCell(1280, 720, GLFW_KEY_1, &rightX, &y, &u));
    for (const char* says : {"QUIT", "LEAVE FULL SCREEN"}) {
        SCOPED_TRACE(says);
        helpEscapeDoes(says);
        EXPECT_STREQ(helpKeyDoes(GLFW_KEY_ESCAPE), says);
        float widest = 0.0f;
        for (const FeedbackItem& it : captureFeedback([] {
                 beginOverlay();
                 drawHelp();
                 endOverlay();
             })) {
            if (it.kind != FeedbackItem::Line || it.v.empty()) continue;
            float lo = it.v[0].x, hi = it.v[0].x;
            for (const FeedbackVertex& v : it.v) lo = std::min(lo, v.x), hi = std::max(hi, v.x);
            if (lo < rightX - 2.0f * u) widest = std::max(widest, hi);   // a stroke of the left column
        }
        EXPECT_LT(widest, rightX);
    }
    helpEscapeDoes("QUIT");
}
