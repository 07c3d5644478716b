// The help screen and the overlay's places as a person sees them: F1 shows
// the help over the flight and hides it again; Escape with the help open
// closes it and the program flies on; on a French (AZERTY) keyboard the help
// names the keys to press as that keyboard is labelled, and on a Russian one
// both keys of every pair by their US names; and on windows of
// four shapes the settings panel and the altitude gauge stand apart.
#include <gtest/gtest.h>
#include <GLFW/glfw3.h>
#include <algorithm>
#include <cmath>
#include <string>
#include "e2e.h"
#include "xserver.h"
#include "overlay/font.h"
#include "overlay/help.h"
#include "overlay/layout.h"

namespace {

// The help's key names are near-white; nothing else on the screen is.
bool whitePixel(const unsigned char* p)
{
    return std::min({p[0], p[1], p[2]}) > 110 && std::max({p[0], p[1], p[2]}) - std::min({p[0], p[1], p[2]}) < 40;
}

// The help is on screen: the key names of its first column are there.
bool helpShown(const Image& img)
{
    float x, y, u;
    if (!helpKeyCell(img.w, img.h, GLFW_KEY_W, &x, &y, &u)) return false;
    int white = 0;
    for (int py = (int)y; py < (int)(y + 14 * 9 * u) && py < img.h; py++)
        for (int px = (int)x; px < (int)(x + 50 * u) && px < img.w; px++) white += whitePixel(img.at(px, py));
    return white > 300;
}
bool helpGone(const Image& img) { return !helpShown(img); }

// Distance from (px, py) to the segment (ax, ay)-(bx, by).
float distanceToSegment(float px, float py, float ax, float ay, float bx, float by)
{
    float dx = bx - ax, dy = by - ay;
    float len2 = dx * dx + dy * dy;
    float t = len2 > 0 ? std::clamp(((px - ax) * dx + (py - ay) * dy) / len2, 0.0f, 1.0f) : 0.0f;
    return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}

// How well the white pixels of the cell at (x, y), unit u, match glyph c:
// the share of pixels on which "lit" and "on one of c's strokes" agree.
float glyphMatch(const Image& img, float x, float y, float u, char c)
{
    Glyph g = glyphFor(c);
    int agree = 0, all = 0;
    for (int py = (int)(y - u); py <= (int)(y + 7 * u); py++)
        for (int px = (int)(x - u / 2); px <= (int)(x + 4.5f * u); px++) {
            if (px < 0 || py < 0 || px >= img.w || py >= img.h) continue;
            float cx = px + 0.5f, cy = py + 0.5f;
            bool stroke = false;
            for (int i = 0; i < g.count && !stroke; i++) {
                const GlyphSegment& s = g.segs[i];
                stroke = distanceToSegment(cx, cy, x + s.x0 * u, y + (6 - s.y0) * u, x + s.x1 * u,
                                           y + (6 - s.y1) * u) < 1.0f;
            }
            agree += stroke == whitePixel(img.at(px, py));
            all++;
        }
    return all ? (float)agree / all : 0.0f;
}

// The letter of `letters` that the cell at (x, y) shows best.
char readCell(const Image& img, float x, float y, float u, const std::string& letters)
{
    char best = '?';
    float bestMatch = -1;
    for (char c : letters) {
        float m = glyphMatch(img, x, y, u, c);
        if (m > bestMatch) { bestMatch = m; best = c; }
    }
    return best;
}

// The first and third cells of the line that names `key` (the two keys of
// a pair such as W/S), read as letters.
std::string keyPairOnScreen(const Image& img, int key)
{
    float x, y, u;
    if (!helpKeyCell(img.w, img.h, key, &x, &y, &u)) return "";
    const std::string letters = "WASDZQ";
    return std::string(1, readCell(img, x, y, u, letters)) + readCell(img, x + 10 * u, y, u, letters);
}

// The titles' yellow, however faint the anti-aliased stroke.
bool titleYellow(const unsigned char* p)
{
    int r = p[0], g = p[1], b = p[2];
    return r >= 60 && g * 4 >= r * 3 && g <= r && b * 10 <= r * 6;
}

int yellowIn(const Image& img, int x0, int y0, int x1, int y1)
{
    int n = 0;
    for (int y = std::max(0, y0); y < std::min(img.h, y1); y++)
        for (int x = std::max(0, x0); x < std::min(img.w, x1); x++) n += titleYellow(img.at(x, y));
    return n;
}

int g_wantW = 0, g_wantH = 0;

// The window has the size asked for and the panel's title is drawn at it.
bool panelAtWantedSize(const Image& img)
{
    if (img.w != g_wantW || img.h != g_wantH) return false;
    float u = overlayLayout(img.w, img.h, true).panelUnit;
    return yellowIn(img, 0, 0, (int)(60 * u), (int)(14 * u)) >= 30;
}

// The yellow of the gauge's title where the layout puts it (in its corner
// when the layout leaves it out).
int gaugeTitleYellow(const Image& img)
{
    OverlayLayout l = overlayLayout(img.w, img.h, true);
    float g = l.gaugeUnit;
    int gx = img.w - (int)(77 * g), gy = (int)(l.gaugeTop + 5 * g);
    return yellowIn(img, gx - 2, gy - 2, gx + (int)(41 * g), gy + (int)(7 * g));
}

bool gaugeTitleAt(const Image& img) { return gaugeTitleYellow(img) >= 30; }

bool gaugeAtWantedSize(const Image& img) { return panelAtWantedSize(img) && gaugeTitleAt(img); }

// The window has its new size, and a frame drawn at that size shows: the
// gauge's title where the layout puts it, or none beside the panel when the
// layout leaves it out (a frame drawn during the resize shows neither).
bool overlayAtWantedSize(const Image& img)
{
    if (!panelAtWantedSize(img)) return false;
    OverlayLayout l = overlayLayout(img.w, img.h, true);
    return l.gaugeShown ? gaugeTitleAt(img) : gaugeTitleYellow(img) < 10;
}

}  // namespace

// F1 shows the help and F1 hides it, and H likewise; with the help open
// Escape closes it and the program flies on (F1 still opens the help
// again); with no help shown Escape quits and saves as always.
TEST(HelpOnScreen, F1ShowsAndHidesItAndEscapeClosesItFirst)
{
    Program p = startProgram();
    Image img;
    ASSERT_TRUE(waitForImage(p, helpGone, 60, &img));
    pressKey(p, "F1");
    ASSERT_TRUE(waitForImage(p, helpShown, 30, &img)) << "F1 showed no help";
    EXPECT_EQ(keyPairOnScreen(img, GLFW_KEY_W), "WS");
    EXPECT_EQ(keyPairOnScreen(img, GLFW_KEY_A), "AD");
    pressKey(p, "F1");
    EXPECT_TRUE(waitForImage(p, helpGone, 30, &img)) << "F1 again did not hide it";

    pressKey(p, "h");
    ASSERT_TRUE(waitForImage(p, helpShown, 30, &img)) << "H showed no help";
    pressKey(p, "Escape");
    EXPECT_TRUE(waitForImage(p, helpGone, 30, &img)) << "Escape did not close the help";
    pressKey(p, "F1");
    EXPECT_TRUE(waitForImage(p, helpShown, 30, &img)) << "the program did not fly on after Escape";
    pressKey(p, "Escape");
    ASSERT_TRUE(waitForImage(p, helpGone, 30, &img));
    EXPECT_EQ(quitProgram(p), 0) << programErrors(p);
    EXPECT_EQ(programErrors(p), "");
}

// Presses F1 and waits for the help under the layout set on display, then
// puts the US layout back; whether the help showed.
static bool helpShownOnLayout(Program& p, const std::string& display, Image* img)
{
    pressKey(p, "F1");
    bool shown = waitForImage(p, helpShown, 30, img);
    shell("setxkbmap -display " + display + " us");
    return shown;
}

// With the French layout the keys in the US places of W, S, A and D are
// labelled Z, S, Q and D: the help says so.
TEST(HelpOnScreen, NamesTheKeysAsAnAzertyKeyboardIsLabelled)
{
    std::string display = startXServer();
    std::string out;
    ASSERT_EQ(shellStatus("setxkbmap -display " + display + " fr 2>&1", &out), 0) << out;
    Program p = startProgram();
    Image img;
    ASSERT_TRUE(helpShownOnLayout(p, display, &img)) << "F1 showed no help";
    EXPECT_EQ(keyPairOnScreen(img, GLFW_KEY_W), "ZS") << "throttle keys";
    EXPECT_EQ(keyPairOnScreen(img, GLFW_KEY_A), "QD") << "strafe keys";
    pressKey(p, "Escape");   // closes the help
    EXPECT_TRUE(waitForImage(p, helpGone, 30, &img));
    EXPECT_EQ(quitProgram(p), 0) << programErrors(p);
}

// With a Russian layout no key's own name can be drawn in the stroke font:
// every pair is named as on a US keyboard, and its two keys each by its own
// name (W/S, never S/S).
TEST(HelpOnScreen, NamesBothKeysOfEveryPairWhereTheLayoutsNamesCannotBeDrawn)
{
    std::string display = startXServer();
    std::string out;
    if (shellStatus("setxkbmap -display " + display + " ru 2>&1", &out) != 0)
        GTEST_SKIP() << "the Russian layout cannot be set here: " << out;
    Program p = startProgram();
    Image img;
    ASSERT_TRUE(helpShownOnLayout(p, display, &img)) << "F1 showed no help";
    struct Pair { int keyA, keyB; char a, b; } pairs[] = {
        {GLFW_KEY_W, GLFW_KEY_S, 'W', 'S'},         {GLFW_KEY_A, GLFW_KEY_D, 'A', 'D'},
        {GLFW_KEY_COMMA, GLFW_KEY_PERIOD, ',', '.'}, {GLFW_KEY_T, GLFW_KEY_Y, 'T', 'Y'},
        {GLFW_KEY_U, GLFW_KEY_I, 'U', 'I'},         {GLFW_KEY_J, GLFW_KEY_K, 'J', 'K'},
        {GLFW_KEY_N, GLFW_KEY_M, 'N', 'M'},         {GLFW_KEY_LEFT_BRACKET, GLFW_KEY_RIGHT_BRACKET, '[', ']'},
    };
    for (const Pair& pair : pairs) {
        float x, y, u;
        ASSERT_TRUE(helpKeyCell(img.w, img.h, pair.keyA, &x, &y, &u)) << pair.a;
        const std::string both = {pair.a, pair.b};
        std::string read = {readCell(img, x, y, u, both), readCell(img, x + 10 * u, y, u, both)};
        EXPECT_EQ(read, both) << "the pair of " << pair.a << " and " << pair.b;
    }
    pressKey(p, "Escape");
    EXPECT_TRUE(waitForImage(p, helpGone, 30, &img));
    EXPECT_EQ(quitProgram(p), 0) << programErrors(p);
}

// On windows of four shapes the panel's title is in its corner and the
// gauge's title where the layout puts it, beside the panel, below it or,
// with no room, nowhere; never inside the panel's extent.
TEST(HelpOnScreen, PanelAndGaugeStandApartAtFourWindowSizes)
{
    Program p = startProgram();
    pressKey(p, "g");
    Image first;
    g_wantW = 1280;
    g_wantH = 720;
    ASSERT_TRUE(waitForImage(p, gaugeAtWantedSize, 60, &first)) << "G showed no gauge";
    struct Row { int w, h; } rows[] = {{480, 640}, {900, 300}, {320, 200}, {1280, 720}};
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.w) + "x" + std::to_string(r.h));
        g_wantW = r.w;
        g_wantH = r.h;
        shell("xdotool windowsize " + std::to_string(p.window) + " " + std::to_string(r.w) + " " +
              std::to_string(r.h) + " 2>/dev/null");
        focusWindow(p);
        pressKey(p, "q");   // keeps the panel awake
        Image img;
        ASSERT_TRUE(waitForImage(p, panelAtWantedSize, 60, &img))
            << "window " << img.w << "x" << img.h << " without the panel's title";
        waitForImage(p, overlayAtWantedSize, 20, &img);
        OverlayLayout l = overlayLayout(img.w, img.h, true);
        float g = l.gaugeUnit;
        int gx = img.w - (int)(77 * g), gy = (int)(l.gaugeTop + 5 * g);
        int gauge = gaugeTitleYellow(img);
        if (l.gaugeShown) {
            EXPECT_GE(gauge, 30) << "no gauge title at " << gx << "," << gy;
            bool beside = gx > l.panelRight, below = gy > l.panelBottom;
            EXPECT_TRUE(beside || below) << "gauge at " << gx << "," << gy << ", panel to " << l.panelRight
                                         << "," << l.panelBottom;
        } else {
            EXPECT_LT(gaugeTitleYellow(img), 10) << "a gauge with no room";
        }
    }
    EXPECT_EQ(quitProgram(p), 0) << programErrors(p);
}
