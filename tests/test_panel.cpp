// The settings panel and the altitude gauge as the GL sees them: their
// unit, the panel's fade, every line's text, place and colour, the gauge's
// ticks, and the scene's GL state left as it was.
#include <gtest/gtest.h>
#include <GLFW/glfw3.h>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>
#include "glcontext.h"
#include "flight/flight.h"
#include "state/runstate.h"
#include "state/settings.h"
#include "overlay/font.h"
#include "overlay/framegraph.h"
#include "overlay/help.h"
#include "overlay/overlay.h"
#include "overlay/panel.h"
#include "terrain/height.h"
#include "world.h"

namespace {

// One stroke in the overlay's pixel space (origin top-left, y down) with
// the colour of its first vertex.
struct Stroke { float x0, y0, x1, y1, r, g, b, a; };

// The strokes draw() produces on a framebuffer h pixels high, in emission
// order, mapped back from window coordinates (y up) to pixel space.
std::vector<Stroke> strokesOf(int h, const std::function<void()>& draw)
{
    std::vector<Stroke> out;
    for (const FeedbackItem& it : captureFeedback(draw)) {
        EXPECT_EQ(it.kind, FeedbackItem::Line);
        if (it.kind != FeedbackItem::Line) continue;
        const FeedbackVertex& p = it.v[0];
        const FeedbackVertex& q = it.v[1];
        out.push_back({p.x, h - p.y, q.x, h - q.y, p.r, p.g, p.b, p.a});
    }
    return out;
}

// One expected text line: what drawText would draw there in that colour.
struct TextLine { const char* text; float x, y, scale, r, g, b; };

// The strokes of the expected lines, drawn in a reference pixel projection
// of the test's own, with alpha a.
std::vector<Stroke> referenceStrokes(int w, int h, const std::vector<TextLine>& lines, float a)
{
    glMatrixMode(GL_PROJECTION); glPushMatrix(); glLoadIdentity(); glOrtho(0, w, h, 0, -1, 1);
    glMatrixMode(GL_MODELVIEW); glPushMatrix(); glLoadIdentity();
    std::vector<Stroke> out = strokesOf(h, [&] {
        for (const TextLine& l : lines) {
            glColor4f(l.r, l.g, l.b, a);
            drawText(l.text, l.x, l.y, l.scale);
        }
    });
    glMatrixMode(GL_PROJECTION); glPopMatrix();
    glMatrixMode(GL_MODELVIEW); glPopMatrix();
    return out;
}

void expectSameStrokes(const std::vector<Stroke>& got, const std::vector<Stroke>& want,
                       float alphaTolerance = 1e-4f)
{
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); i++) {
        const Stroke& g = got[i];
        const Stroke& w = want[i];
        bool same = fabsf(g.x0 - w.x0) < 0.01f && fabsf(g.y0 - w.y0) < 0.01f &&
                    fabsf(g.x1 - w.x1) < 0.01f && fabsf(g.y1 - w.y1) < 0.01f &&
                    fabsf(g.r - w.r) < 1e-3f && fabsf(g.g - w.g) < 1e-3f && fabsf(g.b - w.b) < 1e-3f &&
                    fabsf(g.a - w.a) < alphaTolerance;
        ASSERT_TRUE(same) << "stroke " << i << ": got (" << g.x0 << "," << g.y0 << ")-(" << g.x1 << ","
                          << g.y1 << ") rgba " << g.r << " " << g.g << " " << g.b << " " << g.a
                          << ", want (" << w.x0 << "," << w.y0 << ")-(" << w.x1 << "," << w.y1
                          << ") rgba " << w.r << " " << w.g << " " << w.b << " " << w.a;
    }
}

// Settings whose every value prints unambiguously in its panel format.
const Settings kPanelSettings = {0.08f, 1.5f, 0.6f, 12.0f, 38.0f, 0.3f, 0.45f, 3.5f, 9.0f, 0.33f, 4};

// The panel's lines for kPanelSettings, a render distance of 128 and the
// gauge switch, at unit u.
std::vector<TextLine> expectedPanel(float u, bool gaugeOn)
{
    std::vector<TextLine> lines = {{"MIRAZHUL", 4 * u, 4 * u, 1.1f * u, 0.95f, 0.85f, 0.35f}};
    const char* settingLines[] = {
        "1/2  TERRAIN HUE   0.08", "3/4  MTN FREQ      1.50", ",/.  MTN ROUGH     0.60",
        "T/Y  MTN MIN H     12",   "U/I  MTN MAX H     38",   "5/6  CACTUS FREQ   0.30",
        "7/8  SIZE VAR      0.45", "J/K  MIN SIZE      3.5",  "N/M  MAX SIZE      9.0",
        "9/0  CACTUS HUE    0.33", "-/=  MAX ARMS      4",    "[/]  RENDER DIST   128",
        "X    FULL STOP",
        gaugeOn ? "G    FLOOR ALT     ON" : "G    FLOOR ALT     OFF",
    };
    float y = 18.4f * u;
    for (const char* text : settingLines) {
        lines.push_back({text, 4 * u, y, u, 0.55f, 1.0f, 0.75f});
        y += 9 * u;
    }
    lines.push_back({"WASD MOVE  ARROWS PAN  PGUP/DN ALT  SPACE BOMB  F FULL", 4 * u, y + 4.5f * u,
                     0.85f * u, 0.45f, 0.7f, 0.85f});
    return lines;
}

// Every case starts from the start of a run with the panel's own settings.
class Overlay : public WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        S = kPanelSettings;
        g_viewRadius = 128.0f;
    }
    // A real framebuffer of w x h pixels, which the overlay is told about.
    void useFramebuffer(int w, int h)
    {
        testGlContext(w, h);
        fbWidth = w;
        fbHeight = h;
    }
    // The panel as drawn `elapsed` seconds after the last key.
    std::vector<Stroke> panelStrokes(double elapsed)
    {
        return strokesOf(fbHeight, [elapsed] {
            g_lastInput = glfwGetTime() - elapsed;   // just before the draw reads the clock
            beginOverlay();
            drawSettingsPanel();
            endOverlay();
        });
    }
    // The gauge with the camera `clearance` above the ground at (x, z).
    std::vector<Stroke> gaugeStrokes(float x, float z, float clearance, float* ground)
    {
        *ground = terrainHeight(x, z);
        camPos = {x, *ground + clearance, z};
        return strokesOf(fbHeight, [] {
            beginOverlay();
            drawAltitudeGauge();
            endOverlay();
        });
    }
};

// The bar's ticks: horizontal strokes one pixel inside the frame's sides.
std::vector<Stroke> ticksOf(const std::vector<Stroke>& strokes, int w, float u)
{
    std::vector<Stroke> ticks;
    for (const Stroke& s : strokes)
        if (s.y0 == s.y1 && fabsf(s.x0 - (w - 11 * u + 1)) < 0.01f && fabsf(s.x1 - (w - 5 * u - 1)) < 0.01f)
            ticks.push_back(s);
    return ticks;
}

}  // namespace

// The unit follows the framebuffer's height, never below 2 pixels.
TEST(OverlayUnit, FollowsHeightWithTwoPixelFloor)
{
    struct Row { int h; float u; } rows[] = {
        {720, 3.0f}, {1080, 4.5f}, {2160, 9.0f}, {480, 2.0f}, {479, 2.0f}, {300, 2.0f}, {1, 2.0f}, {0, 2.0f},
    };
    for (const Row& r : rows) EXPECT_FLOAT_EQ(overlayUnit(r.h), r.u) << "H = " << r.h;
}

// Full strength for 10 s after a key, then a 1.5 s fade, cut off at 0.001.
TEST(PanelAlpha, StaysThenFadesThenIsGone)
{
    struct Row { double elapsed; float alpha; } rows[] = {
        {0.0, 1.0f}, {9.999, 1.0f}, {10.0, 1.0f}, {10.75, 0.5f}, {11.35, 0.1f},
        {11.49, 0.0066667f}, {11.499, 0.0f}, {11.5, 0.0f}, {12.0, 0.0f}, {3600.0, 0.0f},
    };
    for (const Row& r : rows) EXPECT_NEAR(panelAlpha(r.elapsed), r.alpha, 1e-5) << r.elapsed << " s";
}

// Every line of the panel says what it should, where it should, in its
// colour, and the gauge switch's line follows G; at two window sizes.
TEST_F(Overlay, PanelShowsEveryLineAndTheGaugeSwitch)
{
    struct Row { int w, h; float u; unsigned char gauge; } rows[] = {
        {1280, 720, 3.0f, 0}, {1280, 720, 3.0f, 1}, {800, 400, 2.0f, 1}, {800, 400, 2.0f, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.h) + (r.gauge ? " gauge on" : " gauge off"));
        useFramebuffer(r.w, r.h);
        g_showAlt = r.gauge;
        expectSameStrokes(panelStrokes(1.0), referenceStrokes(r.w, r.h, expectedPanel(r.u, r.gauge), 1.0f));
    }
}

// Three quarters of a second into the fade the whole panel is drawn at half
// strength; at 11.5 s nothing is drawn at all.
TEST_F(Overlay, PanelFadesOutAfterTenSeconds)
{
    useFramebuffer(1280, 720);
    expectSameStrokes(panelStrokes(10.75), referenceStrokes(1280, 720, expectedPanel(3.0f, false), 0.5f),
                      0.01f);
    EXPECT_TRUE(panelStrokes(11.5).empty());
    EXPECT_TRUE(panelStrokes(60.0).empty());
}

// The gauge's texts and frame, and ticks that fill half the bar at a
// clearance of 60 and all of it from 120 on.
TEST_F(Overlay, GaugeFillsWithClearance)
{
    const int w = 1280, h = 720;
    const float u = 3.0f;
    useFramebuffer(w, h);
    struct Row { float clearance; int ticks; } rows[] = {
        {60.0f, 11}, {120.0f, 22}, {500.0f, 22}, {1.0f, 0}, {4.0f, 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE("clearance " + std::to_string(r.clearance));
        float ground;
        std::vector<Stroke> s = gaugeStrokes(3.5f, -7.25f, r.clearance, &ground);
        std::vector<Stroke> ticks = ticksOf(s, w, u);
        ASSERT_EQ((int)ticks.size(), r.ticks);
        float bottom = 61 * u, level = bottom - fminf(r.clearance / 120, 1) * 56 * u;
        for (size_t i = 0; i < ticks.size(); i++) {
            EXPECT_NEAR(ticks[i].y0, bottom - 1.5f * u - 2.5f * u * i, 0.01f);
            EXPECT_GT(ticks[i].y0, level);
            EXPECT_NEAR(ticks[i].g, 1.0f, 1e-3);
        }
        if (r.clearance != 60.0f) continue;
        char floorText[48], camText[48];
        snprintf(floorText, sizeof floorText, "FLOOR %.1f", ground);
        snprintf(camText, sizeof camText, "CAM   %.1f", ground + 60.0f);
        float x = w - 77 * u;
        std::vector<Stroke> want = referenceStrokes(w, h, {
            {"ALTITUDE", x, 5 * u, u, 0.95f, 0.85f, 0.35f},
            {floorText, x, 17.6f * u, u, 0.55f, 1.0f, 0.75f},
            {camText, x, 26.6f * u, u, 0.55f, 1.0f, 0.75f},
            {"CLEAR 60.0", x, 35.6f * u, u, 0.55f, 1.0f, 0.75f},
        }, 1.0f);
        const float l = w - 11 * u, rt = w - 5 * u, t = 5 * u, b = 61 * u;
        const float fr = 0.45f, fg = 0.7f, fb = 0.85f;   // the frame's colour
        for (Stroke side : {Stroke{l, t, rt, t, fr, fg, fb, 1}, Stroke{rt, t, rt, b, fr, fg, fb, 1},
                            Stroke{rt, b, l, b, fr, fg, fb, 1}, Stroke{l, b, l, t, fr, fg, fb, 1}})
            want.push_back(side);
        for (const Stroke& t : ticks) want.push_back(t);
        expectSameStrokes(s, want);
    }
}

// Below the ground the bar is an empty frame and CLEAR reads negative; the
// gauge does not fade with the panel.
TEST_F(Overlay, GaugeBelowGroundShowsEmptyFrameAndNegativeClearance)
{
    const int w = 800, h = 400;
    const float u = 2.0f;
    useFramebuffer(w, h);
    g_lastInput = glfwGetTime() - 60.0;
    float ground;
    std::vector<Stroke> s = gaugeStrokes(-40.0f, 12.0f, -5.0f, &ground);
    EXPECT_TRUE(ticksOf(s, w, u).empty());
    std::vector<Stroke> clear = referenceStrokes(w, h, {{"CLEAR -5.0", w - 77 * u, 35.6f * u, u, 0.55f, 1.0f, 0.75f}}, 1.0f);
    // The CLEAR line comes right before the four sides of the frame.
    ASSERT_GE(s.size(), clear.size() + 4);
    std::vector<Stroke> tail(s.end() - 4 - clear.size(), s.end() - 4);
    expectSameStrokes(tail, clear);
    for (const Stroke& st : s) EXPECT_EQ(st.a, 1.0f);
}

// The scene's GL state as the frame loop leaves it around the overlay.
struct GlState {
    GLboolean depth, fog, blend;
    GLint mode, blendSrc, blendDst, projDepth, viewDepth;
    GLfloat proj[16], view[16];
};

GlState readGlState()
{
    GlState s;
    s.depth = glIsEnabled(GL_DEPTH_TEST);
    s.fog = glIsEnabled(GL_FOG);
    s.blend = glIsEnabled(GL_BLEND);
    glGetIntegerv(GL_MATRIX_MODE, &s.mode);
    glGetIntegerv(GL_BLEND_SRC, &s.blendSrc);
    glGetIntegerv(GL_BLEND_DST, &s.blendDst);
    glGetIntegerv(GL_PROJECTION_STACK_DEPTH, &s.projDepth);
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &s.viewDepth);
    glGetFloatv(GL_PROJECTION_MATRIX, s.proj);
    glGetFloatv(GL_MODELVIEW_MATRIX, s.view);
    return s;
}

void expectSameGlState(const GlState& a, const GlState& b)
{
    EXPECT_EQ(a.depth, b.depth);
    EXPECT_EQ(a.fog, b.fog);
    EXPECT_EQ(a.blend, b.blend);
    EXPECT_EQ(a.mode, b.mode);
    EXPECT_EQ(a.blendSrc, b.blendSrc);
    EXPECT_EQ(a.blendDst, b.blendDst);
    EXPECT_EQ(a.projDepth, b.projDepth);
    EXPECT_EQ(a.viewDepth, b.viewDepth);
    EXPECT_EQ(0, memcmp(a.proj, b.proj, sizeof a.proj));
    EXPECT_EQ(0, memcmp(a.view, b.view, sizeof a.view));
}

// Between beginOverlay and endOverlay: pixel coordinates with the origin
// top-left, no depth test, no fog; after each display the scene's state is
// back as it was.
TEST_F(Overlay, DisplaysLeaveTheSceneStateAsTheyFoundIt)
{
    useFramebuffer(640, 480);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_FOG);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glMatrixMode(GL_PROJECTION); glLoadIdentity(); glFrustum(-0.3, 0.3, -0.2, 0.2, 0.5, 178);
    glMatrixMode(GL_MODELVIEW); glLoadIdentity(); glRotatef(17, 0.2f, 1, 0); glTranslatef(-3, -14, 5);
    GlState before = readGlState();

    beginOverlay();
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_FALSE(glIsEnabled(GL_FOG));
    GLint mode;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(mode, GL_MODELVIEW);
    GLfloat proj[16], view[16];
    glGetFloatv(GL_PROJECTION_MATRIX, proj);
    glGetFloatv(GL_MODELVIEW_MATRIX, view);
    const GLfloat ortho[16] = {2.0f / 640, 0, 0, 0, 0, -2.0f / 480, 0, 0, 0, 0, -1, 0, -1, 1, 0, 1};
    for (int i = 0; i < 16; i++) {
        EXPECT_NEAR(proj[i], ortho[i], 1e-6) << "projection " << i;
        EXPECT_EQ(view[i], (i % 5 == 0) ? 1.0f : 0.0f) << "model-view " << i;
    }
    endOverlay();
    expectSameGlState(readGlState(), before);

    struct Row { const char* what; double elapsed; bool gauge, graph, help; } rows[] = {
        {"panel", 1.0, false, false, false},
        {"fading panel", 10.5, false, false, false},
        {"hidden panel", 30.0, false, false, false},
        {"panel, gauge and graph", 1.0, true, true, false},
        {"gauge and graph alone", 30.0, true, true, false},
        {"help", 1.0, true, true, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        g_lastInput = glfwGetTime() - r.elapsed;
        g_showAlt = r.gauge;
        g_showFrameGraph = r.graph;
        g_showHelp = r.help;
        drawOverlay();
        expectSameGlState(readGlState(), before);
    }
    g_showFrameGraph = g_showHelp = false;
}

// The overlay draws what its switches say, each display as it draws alone:
// the panel always (it fades by itself; its gauge line follows G), the gauge
// and the graph while switched on, and the help alone, whatever else is on.
TEST_F(Overlay, OverlayDrawsThePartsItsSwitchesShowAndTheHelpAlone)
{
    useFramebuffer(1280, 720);
    g_lastInput = glfwGetTime();   // the panel awake
    auto itemsOf = [](void (*display)()) {
        return captureFeedback([display] {
            beginOverlay();
            display();
            endOverlay();
        }).size();
    };
    struct Row { bool gauge, graph, help; } rows[] = {
        {false, false, false}, {true, false, false}, {false, true, false},
        {true, true, false}, {false, false, true}, {true, true, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.gauge ? "gauge " : "") + (r.graph ? "graph " : "") +
                     (r.help ? "help" : ""));
        g_showAlt = r.gauge;
        g_showFrameGraph = r.graph;
        g_showHelp = r.help;
        size_t want = r.help ? itemsOf(drawHelp)
                             : itemsOf(drawSettingsPanel) + (r.gauge ? itemsOf(drawAltitudeGauge) : 0) +
                                   (r.graph ? itemsOf(drawFrameGraph) : 0);
        ASSERT_GT(want, 0u);
        EXPECT_EQ(captureFeedback(drawOverlay).size(), want);
    }
    g_showFrameGraph = g_showHelp = false;
}
