// Two monitors on one X screen, as `xrandr --setmonitor` makes them: the X
// server's monitor list holds a left and a right half of a 2560 x 800
// screen, the left one primary (it takes the screen's one output, so the
// list holds exactly these two), while GLFW, which reads the outputs, sees
// one monitor over both. The screensaver shows the desert on both halves;
// --fullscreen fills the primary half; F fills the half the window is
// mostly on, and F again puts the window back where it was.
//
// The test sets the monitors through RandR itself and keeps its connection
// open: Xvfb forgets a client's monitors when the client goes.
#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

#include "e2e.h"
#include "pictures.h"
#include "xserver.h"

namespace {

Display* g_monitorsDisplay = nullptr;   // holds the monitors while it is open

// The left and right halves of the screen as the server's two monitors.
void splitScreenIntoTwoMonitors()
{
    if (g_monitorsDisplay) return;
    g_monitorsDisplay = XOpenDisplay(nullptr);
    ASSERT_NE(g_monitorsDisplay, nullptr);
    Display* d = g_monitorsDisplay;
    Window root = DefaultRootWindow(d);
    XRRScreenResources* resources = XRRGetScreenResourcesCurrent(d, root);
    ASSERT_NE(resources, nullptr);
    ASSERT_GE(resources->noutput, 1);
    const char* names[2] = {"LEFT", "RIGHT"};
    for (int i = 0; i < 2; i++) {
        XRRMonitorInfo* m = XRRAllocateMonitor(d, i == 0 ? 1 : 0);
        m->name = XInternAtom(d, names[i], False);
        m->x = 1280 * i;
        m->y = 0;
        m->width = 1280;
        m->height = 800;
        m->mwidth = 340;
        m->mheight = 212;
        m->primary = i == 0;
        if (i == 0) m->outputs[0] = resources->outputs[0];
        XRRSetMonitor(d, root, m);
        XRRFreeMonitors(m);
    }
    XRRFreeScreenResources(resources);
    XSync(d, False);
    int n = 0;
    XRRMonitorInfo* list = XRRGetMonitors(d, root, True, &n);
    XRRFreeMonitors(list);
    ASSERT_EQ(n, 2) << "the server lists the two halves";
}

void twoMonitors()
{
    startXServer(2560, 800);
    splitScreenIntoTwoMonitors();
}

const char* kFlat = "cactusFreq 0\nmountainMinH 0\nmountainMaxH 0\n";

// Waits until the window has the geometry asked for.
bool waitForGeometry(const Program& p, int x, int y, int w, int h, WindowGeometry* g)
{
    for (int i = 0; i < 100; i++) {
        *g = windowGeometry(p);
        if (g->x == x && g->y == y && g->w == w && g->h == h) return true;
        shell("sleep 0.1");
    }
    return false;
}

// The screen's left or right half.
Image screenHalf(const std::string& dir, int half)
{
    shell("import -window root -depth 8 -crop 1280x800+" + std::to_string(1280 * half) + "+0 +repage " +
          dir + "/half.png 2>/dev/null");
    return readImageFile(dir + "/half.png");
}

}  // namespace

TEST(TwoMonitors, TheScreensaverShowsTheDesertOnBoth)
{
    twoMonitors();
    std::string home = makeTempDir();
    writeFile(home + "/.mirazhul.cfg", kFlat);
    Program p = launchProgram({"--screensaver"}, home);
    ASSERT_TRUE(waitForWindow(p, 30)) << programErrors(p);
    WindowGeometry g;
    EXPECT_TRUE(waitForGeometry(p, 0, 0, 2560, 800, &g)) << g.x << "," << g.y << " " << g.w << "x" << g.h;
    for (int half = 0; half < 2; half++) {
        SCOPED_TRACE(half ? "right" : "left");
        bool shown = false;
        for (int i = 0; i < 60 && !shown; i++) {
            shown = groundInView(screenHalf(home, half));
            if (!shown) shell("sleep 0.5");
        }
        EXPECT_TRUE(shown);
    }
    kill(p.pid, SIGTERM);
    EXPECT_EQ(waitForExit(p, 30), 0);
}

TEST(TwoMonitors, FullScreenFillsTheMonitorTheWindowIsMostlyOn)
{
    twoMonitors();
    const char* kBack = "the windowed place again";
    // At start: the primary, left half.
    Program p = startProgram(kFlat, {"--fullscreen"});
    ASSERT_NE(p.window, 0u) << programErrors(p);
    WindowGeometry g;
    EXPECT_TRUE(waitForGeometry(p, 0, 0, 1280, 800, &g)) << g.x << "," << g.y << " " << g.w << "x" << g.h;
    Image img;
    EXPECT_TRUE(waitForImage(p, groundInView, 60, &img));
    EXPECT_EQ(quitProgram(p), 0);

    // A window moved mostly onto the right half fills that half.
    p = startProgram(kFlat);
    ASSERT_NE(p.window, 0u) << programErrors(p);
    shell("xdotool windowmove " + std::to_string(p.window) + " 1500 40");
    shell("sleep 1.5");   // settled, and past the last switch
    WindowGeometry windowed = windowGeometry(p);
    ASSERT_GT(windowed.x, 1280 - windowed.w / 2) << "mostly on the right half";
    pressKey(p, "f");
    EXPECT_TRUE(waitForGeometry(p, 1280, 0, 1280, 800, &g)) << g.x << "," << g.y << " " << g.w << "x" << g.h;
    EXPECT_TRUE(waitForImage(p, groundInView, 60, &img));
    shell("sleep 1.5");
    pressKey(p, "f");
    EXPECT_TRUE(waitForGeometry(p, windowed.x, windowed.y, windowed.w, windowed.h, &g))
        << kBack << ": " << g.x << "," << g.y << " " << g.w << "x" << g.h;
    EXPECT_EQ(quitProgram(p), 0);
}
