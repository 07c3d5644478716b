// A screen of high pixel density as its user meets it: with the desktop's
// Xft.dpi at 192 (a content scale of 2, as GLFW reads it on X11) the window
// opens at twice 1280 x 720, and the panel's letters are drawn with strokes
// as much wider as they are larger, where an ordinary screen keeps its
// one-pixel strokes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include "e2e.h"
#include "xserver.h"

namespace {

// The desktop's resources, as xrdb leaves them on the root window; empty
// removes them.
void setResources(const std::string& text)
{
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    Atom resources = XInternAtom(display, "RESOURCE_MANAGER", False);
    if (text.empty())
        XDeleteProperty(display, DefaultRootWindow(display), resources);
    else
        XChangeProperty(display, DefaultRootWindow(display), resources, XA_STRING, 8, PropModeReplace,
                        (const unsigned char*)text.data(), (int)text.size());
    XCloseDisplay(display);
}

// The title's yellow (0.95, 0.85, 0.35), however faint its anti-aliased edge.
bool isTitleYellow(const unsigned char* p)
{
    int r = p[0], g = p[1], b = p[2];
    return r >= 60 && g * 4 >= r * 3 && g <= r && b * 10 <= r * 6;
}

// The ink of the panel's title "MIRAZHUL" (8 cells of 5.5u from x = 4u,
// 6.6u high at y = 4u) per pixel of its unit: the red of its yellow pixels
// added up, divided by the unit. Strokes of one width give the same ink per
// unit at any size; wider strokes, more.
double titleInkPerUnit(const Image& img)
{
    float u = std::max(2.0f, img.h / 240.0f);
    double ink = 0.0;
    for (int y = 0; y < std::min(img.h, (int)(14 * u)); y++)
        for (int x = 0; x < std::min(img.w, (int)(60 * u)); x++)
            if (isTitleYellow(img.at(x, y))) ink += img.at(x, y)[0];
    return ink / u;
}

bool titleDrawn(const Image& img) { return titleInkPerUnit(img) > 1000.0; }

}  // namespace

// Through the shader path on a core context, which draws no line wider
// than a pixel, the strokes are geometry and as wide.
TEST(HiDpi, TwiceTheContentScaleTwiceTheWindowAndWiderStrokes)
{
    startXServer(2600, 1500);
    struct Row { const char* resources; std::vector<std::string> args; int w, h; double ink = 0.0; } rows[] = {
        {"", {}, 1280, 720},
        {"Xft.dpi:\t192\n", {}, 2560, 1440},
        {"", {"--gl=core"}, 1280, 720},
        {"Xft.dpi:\t192\n", {"--gl=core"}, 2560, 1440},
    };
    for (Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.w) + (r.args.empty() ? "" : " " + r.args[0]));
        setResources(r.resources);
        Program p = startProgram("cactusFreq 0\nmountainMinH 0\nmountainMaxH 0\n", r.args);
        ASSERT_NE(p.window, 0u) << programErrors(p);
        WindowGeometry g = windowGeometry(p);
        EXPECT_EQ(g.w, r.w);
        EXPECT_EQ(g.h, r.h);
        Image img;
        EXPECT_TRUE(waitForImage(p, titleDrawn, 60, &img)) << programErrors(p);
        r.ink = titleInkPerUnit(img);
        EXPECT_EQ(quitProgram(p), 0);
    }
    setResources("");
    printf("[ measured ] title ink per unit: %.0f at a content scale of 1, %.0f at 2; core: %.0f, %.0f\n",
           rows[0].ink, rows[1].ink, rows[2].ink, rows[3].ink);
    EXPECT_GT(rows[1].ink, 1.6 * rows[0].ink) << "strokes of two pixels, not one";
    EXPECT_GT(rows[3].ink, 1.6 * rows[2].ink) << "through the shader path too";
}
