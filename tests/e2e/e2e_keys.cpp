// The keyboard commands as a person uses them: keys typed into the running
// program's window under Xvfb and openbox, watched on the console status
// line, in the saved configuration file and on the window itself.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <csignal>
#include <unistd.h>

#include "e2e.h"
#include "pictures.h"

namespace {

const int kScreenW = 1920, kScreenH = 1080;   // the test X server's screen

double secondsNow()
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

int occurrences(const std::string& text, const std::string& what)
{
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) n++;
    return n;
}

// Polls the console until `what` has been printed at least `count` times.
bool waitForOccurrences(const Program& p, const std::string& what, int count, double timeout)
{
    double end = secondsNow() + timeout;
    do {
        if (occurrences(programOutput(p), what) >= count) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    } while (secondsNow() < end);
    return false;
}

// Polls the window's geometry until pred holds; returns the last one seen.
WindowGeometry waitForGeometry(const Program& p, bool (*pred)(const WindowGeometry&),
                               double timeout)
{
    double end = secondsNow() + timeout;
    WindowGeometry g;
    do {
        g = windowGeometry(p);
        if (pred(g)) return g;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    } while (secondsNow() < end);
    return g;
}

// The text of the last status line on the console (after its last '\r').
std::string lastStatusLine(const Program& p)
{
    std::string out = programOutput(p);
    size_t at = out.rfind('\r');
    return at == std::string::npos ? "" : out.substr(at + 1);
}

// Counts the pixels in a rectangle of the image that pass the test.
int countPixels(const Image& img, int x0, int y0, int x1, int y1, bool (*test)(const unsigned char*))
{
    int n = 0;
    for (int y = y0; y < y1 && y < img.h; y++)
        for (int x = x0; x < x1 && x < img.w; x++) n += test(img.at(x, y));
    return n;
}

// The bottom-right corner of a full-screen frame: 160 x 120 pixels, well
// outside the 1280 x 720 a viewport left at the windowed size would cover.
const int kCornerX0 = kScreenW - 160, kCornerY0 = kScreenH - 120;

// The whole screen is the window, painted to its corner (mostly sky, so a
// frame has been drawn there) with ground lines reaching into it.
bool groundInScreenCorner(const Image& img)
{
    if (img.w != kScreenW || img.h != kScreenH) return false;
    int sky = countPixels(img, kCornerX0, kCornerY0, kScreenW, kScreenH, skyPixel);
    int lines = countPixels(img, kCornerX0, kCornerY0, kScreenW, kScreenH, linePixel);
    return sky > 160 * 120 / 4 && lines > 40;
}

bool coversScreen(const WindowGeometry& g)
{
    return g.x == 0 && g.y == 0 && g.w == kScreenW && g.h == kScreenH;
}

bool windowedSize(const WindowGeometry& g) { return g.w == 1280 && g.h == 720; }

// Waits for the window to come back to the place and size `before`, then
// `settle` seconds more, and expects it there.
void expectWindowBackAt(const Program& p, const WindowGeometry& before, double settle)
{
    static WindowGeometry wanted;
    wanted = before;
    WindowGeometry after = waitForGeometry(
        p, [](const WindowGeometry& g) {
            return g.x == wanted.x && g.y == wanted.y && g.w == wanted.w && g.h == wanted.h;
        }, 20);
    if (settle > 0.0) {
        std::this_thread::sleep_for(std::chrono::duration<double>(settle));
        after = windowGeometry(p);
    }
    EXPECT_EQ(after.x, before.x);
    EXPECT_EQ(after.y, before.y);
    EXPECT_EQ(after.w, before.w);
    EXPECT_EQ(after.h, before.h);
}

}  // namespace

// I raises the highest range height: the status line is rewritten in place
// with the new value, and the file written at exit holds it.
TEST(KeyCommands, PressShowsTheNewValueAndTheFileKeepsIt)
{
    Program p = startProgram("");
    ASSERT_NE(p.window, 0u) << programErrors(p);
    pressKey(p, "i");
    ASSERT_TRUE(waitForOutput(p, "\rterrainHue=0.075 mtnFreq=1.00 mtnRough=0.50 mtnH=6-27 ", 20))
        << programOutput(p);
    pressKey(p, "i");
    ASSERT_TRUE(waitForOutput(p, "mtnH=6-28", 20));
    EXPECT_EQ(quitProgram(p), 0);
    std::string saved = readFile(p.home + "/.mirazhul.cfg");
    EXPECT_NE(saved.find("mountainMaxH 28.00000\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("mountainMinH 6.00000\n"), std::string::npos) << saved;
}

// Holding a setting key steps it again with every key repeat, and letting
// go ends the stepping.
TEST(KeyCommands, HeldSettingKeyRepeats)
{
    Program p = startProgram("");
    ASSERT_NE(p.window, 0u) << programErrors(p);
    keyDown(p, "k");   // cactusMinSize up by 0.5 per step, up to the maximum 12
    bool repeated = waitForOutput(p, "size=6.0-12.0", 30);
    keyUp(p, "k");
    EXPECT_TRUE(repeated) << lastStatusLine(p);
    EXPECT_EQ(quitProgram(p), 0);
    std::string saved = readFile(p.home + "/.mirazhul.cfg");
    EXPECT_EQ(saved.find("cactusMinSize 4.00000"), std::string::npos) << saved;
    EXPECT_EQ(saved.find("cactusMinSize 4.50000"), std::string::npos) << saved;
}

// ] at the largest render distance leaves it there but still reprints the
// status line; the file keeps 960.
TEST(KeyCommands, RenderDistanceStaysAtItsBound)
{
    // Without cacti a frame at the largest distance is quick enough to wait for.
    Program p = startProgram("viewRadius 960\ncactusFreq 0\n");
    ASSERT_NE(p.window, 0u) << programErrors(p);
    ASSERT_TRUE(waitForOccurrences(p, "rDist=960", 1, 20));
    int before = occurrences(programOutput(p), "rDist=960");
    pressKey(p, "bracketright");
    EXPECT_TRUE(waitForOccurrences(p, "rDist=960", before + 1, 60)) << programOutput(p);
    EXPECT_EQ(occurrences(programOutput(p), "rDist=976"), 0);
    EXPECT_EQ(quitProgram(p), 0);
    EXPECT_NE(readFile(p.home + "/.mirazhul.cfg").find("viewRadius 960.000\n"), std::string::npos);
}

// F covers the screen and the ground is drawn out to its corner; F again
// puts the window back where it was, at the size it had.
TEST(KeyCommands, FullScreenAndBackToTheSameWindow)
{
    // No cacti, so every line in the corner is the ground mesh.
    Program p = startProgram("cactusFreq 0\n");
    ASSERT_NE(p.window, 0u) << programErrors(p);
    WindowGeometry before = waitForGeometry(p, windowedSize, 20);
    ASSERT_TRUE(windowedSize(before));

    pressKey(p, "f");
    WindowGeometry full = waitForGeometry(p, coversScreen, 20);
    EXPECT_TRUE(coversScreen(full)) << full.x << "," << full.y << " " << full.w << "x" << full.h;
    Image img;
    EXPECT_TRUE(waitForImage(p, groundInScreenCorner, 60, &img))
        << img.w << "x" << img.h << " line pixels in the corner: "
        << countPixels(img, kCornerX0, kCornerY0, kScreenW, kScreenH, linePixel)
        << ", sky pixels " << countPixels(img, kCornerX0, kCornerY0, kScreenW, kScreenH, skyPixel);

    focusWindow(p);
    pressKey(p, "f");
    expectWindowBackAt(p, before, 0.0);
    EXPECT_EQ(quitProgram(p), 0);
}

// After a full-screen start, F leaves full screen for the window the
// program would have opened: 1280 x 720 at (80, 80). The position asked for
// is that of the window's client area, and openbox keeps it there with its
// frame drawn around it, so xwininfo reports the client at exactly (80, 80).
TEST(KeyCommands, FullScreenStartThenWindowed)
{
    Program p = startProgram("", {"--fullscreen"});
    ASSERT_NE(p.window, 0u) << programErrors(p);
    WindowGeometry full = waitForGeometry(p, coversScreen, 20);
    ASSERT_TRUE(coversScreen(full));
    pressKey(p, "f");
    WindowGeometry g = waitForGeometry(p, windowedSize, 20);
    EXPECT_EQ(g.w, 1280);
    EXPECT_EQ(g.h, 720);
    EXPECT_EQ(g.x, 80);
    EXPECT_EQ(g.y, 80);
    EXPECT_EQ(quitProgram(p), 0);
}

// Alt+Enter, where Windows users look for full screen, does what F does;
// Enter alone does nothing.
TEST(KeyCommands, AltEnterTogglesFullScreenAsFDoes)
{
    Program p = startProgram("", {"--fullscreen"});
    ASSERT_NE(p.window, 0u) << programErrors(p);
    ASSERT_TRUE(coversScreen(waitForGeometry(p, coversScreen, 20)));
    pressKey(p, "Return");
    pressKey(p, "alt+Return");
    WindowGeometry g = waitForGeometry(p, windowedSize, 20);
    EXPECT_EQ(g.w, 1280);
    EXPECT_EQ(g.h, 720);
    focusWindow(p);
    pressKey(p, "alt+Return");
    WindowGeometry full = waitForGeometry(p, coversScreen, 20);
    EXPECT_TRUE(coversScreen(full)) << full.x << "," << full.y << " " << full.w << "x" << full.h;
    EXPECT_EQ(quitProgram(p), 0);
}

// The window manager (openbox, a child of this test process) held still
// while it lives: what a busy machine does to it for a moment.
struct WindowManagerPaused {
    pid_t pid = -1;
    WindowManagerPaused()
    {
        std::string found = shell("pgrep -P " + std::to_string(getpid()) + " -x openbox");
        pid = (pid_t)atoi(found.c_str());
        if (pid > 0) kill(pid, SIGSTOP);
    }
    ~WindowManagerPaused() { if (pid > 0) kill(pid, SIGCONT); }
};

// Four presses of F 150 ms apart, the last three while the window manager
// has not yet applied the switches: the window still ends windowed, at the
// place and size it had before the first press.
TEST(KeyCommands, FastFullScreenPressesKeepTheWindowedPlace)
{
    Program p = startProgram("cactusFreq 0\n");
    ASSERT_NE(p.window, 0u) << programErrors(p);
    WindowGeometry before = waitForGeometry(p, windowedSize, 20);
    ASSERT_TRUE(windowedSize(before));
    pressKey(p, "f");
    ASSERT_TRUE(coversScreen(waitForGeometry(p, coversScreen, 20)));
    {
        WindowManagerPaused paused;
        ASSERT_GT(paused.pid, 0);
        for (int i = 0; i < 3; i++) {
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
            pressKey(p, "f");
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(300));   // the presses are read
    }
    expectWindowBackAt(p, before, 0.5);   // and nothing changes after it is there
    EXPECT_EQ(quitProgram(p), 0);
}

// Fifty presses of F 15 ms apart, faster than the window manager applies
// them: the window ends windowed at the place and size it had, and that is
// the place F comes back to afterwards too.
TEST(KeyCommands, FiftyQuickFullScreenPressesKeepTheWindowedPlace)
{
    Program p = startProgram("cactusFreq 0\n");
    ASSERT_NE(p.window, 0u) << programErrors(p);
    WindowGeometry before = waitForGeometry(p, windowedSize, 20);
    ASSERT_TRUE(windowedSize(before));
    focusWindow(p);
    std::string presses;
    for (int i = 0; i < 50; i++) presses += " f";
    shell("xdotool key --delay 15" + presses + " 2>/dev/null");
    expectWindowBackAt(p, before, 1.5);

    focusWindow(p);
    pressKey(p, "f");
    ASSERT_TRUE(coversScreen(waitForGeometry(p, coversScreen, 20)));
    pressKey(p, "f");
    expectWindowBackAt(p, before, 0.5);
    EXPECT_EQ(quitProgram(p), 0);
}
