// The program as a person starts and ends it: the banner and status line,
// the window and its sky, quitting with Escape or the window manager's close
// button (both save the settings), a config file's values carried through a
// run, and the help and error texts of the command line without any display.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e.h"
#include "texts.h"

namespace {

const char* const kBanner =
    "mirazhul -- wire-mesh mirazhul flythrough\n"
    "move: W/S throttle  A/D strafe  PageUp/Dn altitude  arrows pan\n"
    "      X full stop  SPACE drops a bomb  G floor-altitude indicator\n"
    "keys: 1/2 terrainHue  3/4 mtnFreq  ,/. mtnRough  T/Y U/I mtnH\n"
    "      5/6 cactusFreq  7/8 sizeVar  J/K minSize  N/M maxSize\n"
    "      9/0 cactusHue  -/= maxArms  [ ] renderDist  F full  ESC quit\n"
    "help: F1 or H shows every key, mouse and gamepad binding\n\n";

// The sky colour (0.03, 0.02, 0.06) as 8-bit channels.
const int kSky[3] = {8, 5, 15};
const int kSkyTolerance = 2;

// The upper middle of the window shows sky: above the horizon, clear of the
// settings panel (top left) and the altitude gauge (top right). A stray line
// of a tall range may cross it, so nine pixels in ten are enough.
bool upperMiddleIsSky(const Image& img)
{
    int sky = 0, all = 0;
    for (int y = img.h * 4 / 100; y < img.h * 14 / 100; y++) {
        for (int x = img.w * 40 / 100; x < img.w * 60 / 100; x++) {
            const unsigned char* px = img.at(x, y);
            bool match = true;
            for (int c = 0; c < 3; c++) match = match && abs(px[c] - kSky[c]) <= kSkyTolerance;
            sky += match;
            all++;
        }
    }
    return all > 0 && sky * 10 >= all * 9;
}

std::string windowName(const Program& p)
{
    std::string name = shell("xdotool getwindowname " + std::to_string(p.window) + " 2>/dev/null");
    while (!name.empty() && name.back() == '\n') name.pop_back();
    return name;
}

}  // namespace

TEST(Lifecycle, StartsWithBannerStatusLineAndSkyAndEscapeSavesTheDefaults)
{
    Program p = launchProgram({});
    ASSERT_TRUE(waitForWindow(p, 60)) << programErrors(p);
    ASSERT_TRUE(waitForOutput(p, kDefaultStatus, 30));
    EXPECT_EQ(programOutput(p), std::string(kBanner) + kDefaultStatus + "\n");
    EXPECT_EQ(windowName(p), "mirazhul");
    WindowGeometry g = windowGeometry(p);
    EXPECT_EQ(g.w, 1280);
    EXPECT_EQ(g.h, 720);
    Image img;
    EXPECT_TRUE(waitForImage(p, upperMiddleIsSky, 30, &img))
        << "upper middle pixel " << (int)img.at(img.w / 2, img.h / 10)[0] << ","
        << (int)img.at(img.w / 2, img.h / 10)[1] << "," << (int)img.at(img.w / 2, img.h / 10)[2];

    pressKey(p, "Escape");
    EXPECT_EQ(waitForExit(p, 30), 0);
    EXPECT_EQ(programOutput(p), std::string(kBanner) + kDefaultStatus + "\n\n");
    EXPECT_EQ(programErrors(p), "");
    EXPECT_EQ(readFile(p.home + "/.mirazhul.cfg"), kDefaultLines);
}

TEST(Lifecycle, CloseButtonSavesLikeEscape)
{
    Program p = launchProgram({});
    ASSERT_TRUE(waitForWindow(p, 60)) << programErrors(p);
    ASSERT_TRUE(waitForOutput(p, kDefaultStatus, 30));
    closeWindowPolitely(p);
    EXPECT_EQ(waitForExit(p, 30), 0);
    EXPECT_EQ(programErrors(p), "");
    EXPECT_EQ(readFile(p.home + "/.mirazhul.cfg"), kDefaultLines);
}

// The file's values show on the status line (its swapped pairs put in
// order); the command line overrides one for the run and is saved with them.
TEST(Lifecycle, ConfigValuesShowOnTheStatusLineAndSurviveTheRun)
{
    std::string home = makeTempDir();
    writeFile(home + "/.mirazhul.cfg",
              "terrainHue 0.2\nmountainFreq 2.5\nmountainRough 0.25\nmountainMinH 40\n"
              "mountainMaxH 10\ncactusFreq 0.6\ncactusSizeVar 0.3\ncactusMinSize 20\n"
              "cactusMaxSize 5\ncactusHue 0.7\nmaxArms 8\nviewRadius 100\n");
    Program p = launchProgram({"--max-arms=2"}, home);
    const std::string status =
        "\rterrainHue=0.200 mtnFreq=2.50 mtnRough=0.25 mtnH=10-40 cactusFreq=0.60 "
        "sizeVar=0.30 size=5.0-20.0 cactusHue=0.700 maxArms=2 rDist=100   ";
    ASSERT_TRUE(waitForWindow(p, 60)) << programErrors(p);
    EXPECT_TRUE(waitForOutput(p, status, 30)) << programOutput(p);
    pressKey(p, "Escape");
    EXPECT_EQ(waitForExit(p, 30), 0);
    EXPECT_EQ(readFile(home + "/.mirazhul.cfg"),
              "terrainHue 0.20000\nmountainFreq 2.50000\nmountainRough 0.25000\nmountainMinH 10.00000\n"
              "mountainMaxH 40.00000\ncactusFreq 0.60000\ncactusSizeVar 0.30000\ncactusMinSize 5.00000\n"
              "cactusMaxSize 20.00000\ncactusHue 0.70000\nmaxArms 2\nviewRadius 100.000\n");
}

TEST(Lifecycle, HelpAndUnknownArgumentsNeedNoDisplay)
{
    struct Case { std::vector<std::string> args; int status; std::string err; };
    const Case cases[] = {
        {{"--help"}, 0, ""},
        {{"-h"}, 0, ""},
        {{"--max-arms=3", "--help", "--bogus"}, 0, ""},
        {{"--bogus"}, 1, "unknown arg: --bogus\n"},
        {{"--terrain-hue", "0.5"}, 1, "unknown arg: --terrain-hue\n"},
        {{"--fullscreen=1"}, 1, "unknown arg: --fullscreen=1\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0]);
        std::string home = makeTempDir();
        std::string out, err;
        EXPECT_EQ(runProgram(c.args, &out, &err, home), c.status);
        EXPECT_EQ(out.substr(0, 7), "usage: ");
        EXPECT_EQ(out.substr(out.find('\n') + 1), kUsageOptions);
        EXPECT_NE(out.find(" [--fullscreen] [options]\n"), std::string::npos);
        EXPECT_EQ(err, c.err);
        EXPECT_EQ(readFile(home + "/.mirazhul.cfg"), "");   // nothing saved
    }
}
