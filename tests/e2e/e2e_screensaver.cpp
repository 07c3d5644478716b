// --screensaver as a person leaves it running: full screen, flying by
// itself with no panel, until a key, a click or a pointer move ends it; it
// leaves the settings file alone, flies somewhere new each run, and the same
// --seed flies the same flight frame for frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e.h"
#include "pictures.h"
#include "xserver.h"

namespace {

const int kScreenW = 960, kScreenH = 540;   // small, so that software frames come fast
const char* const kConfig = "cactusFreq 0\nmountainMinH 0\nmountainMaxH 0\n";   // flat: the sky above it

// A screensaver run with a settings file in a fresh HOME, its window up.
Program startScreensaver(const std::vector<std::string>& extra = {})
{
    startXServer(kScreenW, kScreenH);
    std::string home = makeTempDir();
    writeFile(home + "/.mirazhul.cfg", kConfig);
    std::vector<std::string> args = {"--screensaver"};
    args.insert(args.end(), extra.begin(), extra.end());
    Program p = launchProgram(args, home);
    waitForWindow(p, 30);
    return p;
}

// Lines plainly brighter than the sky in the top-left corner, where the
// settings panel would stand; the sky alone is there otherwise.
int panelPixels(const Image& img)
{
    int n = 0;
    for (int y = 0; y < img.h / 4; y++)
        for (int x = 0; x < img.w / 3; x++) n += linePixel(img.at(x, y));
    return n;
}

// The program has not ended (a grab of a window that is gone would wait
// for ever).
bool stillRunning(const Program& p)
{
    std::string stat = readFile("/proc/" + std::to_string(p.pid) + "/stat");
    size_t paren = stat.rfind(')');
    return paren != std::string::npos && paren + 2 < stat.size() && stat[paren + 2] != 'Z';
}

std::string seedLine(const Program& p)
{
    std::string out = programOutput(p);
    size_t at = out.find("seed: ");
    return at == std::string::npos ? "" : out.substr(at, out.find('\n', at) - at);
}

// The first `frames` recorded frames, byte for byte.
std::vector<std::string> recordedFrames(const std::string& dir, int frames)
{
    std::vector<std::string> bytes;
    for (int n = 1; n <= frames; n++) {
        char name[32];
        snprintf(name, sizeof name, "/frame-%06d.png", n);
        bytes.push_back(readFile(dir + name));
    }
    return bytes;
}

// A PNG's size from its header: the whole screen's.
bool wholeScreen(const std::string& png)
{
    if (png.size() < 24) return false;
    auto be32 = [&](size_t at) {
        return (unsigned char)png[at] << 24 | (unsigned char)png[at + 1] << 16 |
               (unsigned char)png[at + 2] << 8 | (unsigned char)png[at + 3];
    };
    return be32(16) == kScreenW && be32(20) == kScreenH;
}

// Records a screensaver flight until `frames` frames are written, then ends
// it with a key; returns its seed line.
std::string recordFlight(const std::vector<std::string>& extra, const std::string& dir, int frames)
{
    std::vector<std::string> args = extra;
    args.push_back("--record=" + dir);
    Program p = startScreensaver(args);
    char last[32];
    snprintf(last, sizeof last, "/frame-%06d.png", frames + 1);
    for (int i = 0; i < 600 && readFile(dir + last).empty(); i++) shell("sleep 0.1");
    focusWindow(p);
    pressKey(p, "space");
    EXPECT_EQ(waitForExit(p, 60), 0) << programErrors(p);
    return seedLine(p);
}

}  // namespace

// Full screen, the ground moving with no key held, no panel in its corner,
// no status line on the console; a key press ends it with status 0 and the
// settings file is exactly as it was.
TEST(Screensaver, FliesFullScreenQuietlyUntilAKeyAndSavesNothing)
{
    Program p = startScreensaver();
    ASSERT_NE(p.window, 0u) << programErrors(p);
    WindowGeometry g = windowGeometry(p);
    EXPECT_EQ(g.w, kScreenW);
    EXPECT_EQ(g.h, kScreenH);
    Image first, moved;
    ASSERT_TRUE(waitForImage(p, groundInView, 60, &first));
    static Image s_first;
    s_first = first;
    EXPECT_TRUE(waitForImage(
        p, [](const Image& img) {
            return groundInView(img) && groundChange(s_first, img) > regionArea(groundQuarter(img)) / 50;
        }, 60, &moved)) << "it flies by itself";
    EXPECT_LT(panelPixels(first), 20) << "no settings panel";
    std::string out = programOutput(p);
    EXPECT_EQ(out.find("terrainHue="), std::string::npos) << out;
    EXPECT_EQ(out.find("mirazhul --"), std::string::npos) << "no banner";
    EXPECT_NE(seedLine(p), "") << out;

    pressKey(p, "q");
    EXPECT_EQ(waitForExit(p, 30), 0);
    EXPECT_EQ(readFile(p.home + "/.mirazhul.cfg"), kConfig) << "a screensaver changes no settings";
    EXPECT_EQ(namesIn(p.home), std::vector<std::string>{".mirazhul.cfg"});
}

// A mouse button, the wheel, and a pointer move of more than a few pixels
// each end it; a nudge of two pixels does not.
TEST(Screensaver, AClickAWheelOrAMoveEndsIt)
{
    struct Case { const char* name; const char* act; } cases[] = {
        {"left button", "xdotool click 1"},
        {"wheel", "xdotool click 4"},
        {"pointer move", "xdotool mousemove_relative -- 60 40"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Program p = startScreensaver();
        ASSERT_NE(p.window, 0u) << programErrors(p);
        Image img;
        ASSERT_TRUE(waitForImage(p, groundInView, 60, &img));
        if (std::string(c.name) == "pointer move") {
            shell("sleep 1.5");   // the window settled under the pointer
            shell("xdotool mousemove_relative -- 2 0");
            shell("sleep 2");
            ASSERT_TRUE(stillRunning(p)) << "a nudge leaves it running; it ended with " << waitForExit(p, 1);
        }
        shell(c.act);
        EXPECT_EQ(waitForExit(p, 30), 0);
        EXPECT_EQ(readFile(p.home + "/.mirazhul.cfg"), kConfig);
    }
}

// Two runs without a seed start at different places and say so; two with
// one --seed record the very same frames.
TEST(Screensaver, EachRunFliesAnewButASeedFliesAgain)
{
    const int frames = 20;
    std::string a = makeTempDir() + "/a", b = makeTempDir() + "/b";
    std::string c = makeTempDir() + "/c", d = makeTempDir() + "/d";
    std::string seedA = recordFlight({}, a, frames);
    std::string seedB = recordFlight({}, b, frames);
    EXPECT_NE(seedA, "");
    EXPECT_NE(seedA, seedB);
    EXPECT_TRUE(recordedFrames(a, frames).back() != recordedFrames(b, frames).back());

    // The seeded flights are recorded at the screen's size, off screen, so
    // that the window manager's pace in making the window full screen (the
    // size a recording takes by default) cannot tell the two runs apart.
    const std::string size = "--record-size=" + std::to_string(kScreenW) + "x" + std::to_string(kScreenH);
    EXPECT_EQ(recordFlight({"--seed=4242", size}, c, frames), "seed: 4242");
    EXPECT_EQ(recordFlight({"--seed=4242", size}, d, frames), "seed: 4242");
    // From the third frame on, frames of the whole screen compare.
    std::vector<std::string> fc = recordedFrames(c, frames), fd = recordedFrames(d, frames);
    int compared = 0;
    for (int n = 2; n < frames; n++) {
        ASSERT_FALSE(fc[n].empty()) << "frame " << n + 1;
        if (!wholeScreen(fc[n]) || !wholeScreen(fd[n])) continue;
        EXPECT_TRUE(fc[n] == fd[n]) << "frame " << n + 1;
        compared++;
    }
    EXPECT_GE(compared, frames - 5);
}
