// Making a video as a person does: frames of one size whatever the window
// does, a size of its own larger than the screen, a set length that ends the
// program by itself, and the README's ffmpeg recipe turning any recording
// into a video. The screen here is 1001 x 601, odd both ways and smaller
// than the window, so the window manager resizes the window at once.
#include <gtest/gtest.h>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>
#include <sys/stat.h>

#include "e2e.h"
#include "frames.h"
#include "pictures.h"
#include "xserver.h"

namespace {

// The odd screen, started before any program of this file.
void oddScreen()
{
    startXServer(1001, 601);
}

// The width and height a PNG's header gives, without decoding it.
std::pair<int, int> pngSize(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::string d(24, '\0');
    if (!in.read(&d[0], 24)) return {0, 0};
    auto word = [&](size_t at) {
        return (int)((unsigned char)d[at] << 24 | (unsigned char)d[at + 1] << 16 |
                     (unsigned char)d[at + 2] << 8 | (unsigned char)d[at + 3]);
    };
    return {word(16), word(20)};
}

// Whether anything is at path (a dangling link counts).
bool exists(const std::string& path)
{
    struct stat st;
    return lstat(path.c_str(), &st) == 0;
}

// Waits until dir holds at least n frames.
bool waitForFrames(const std::string& dir, size_t n, double timeout)
{
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeout);
    while (std::chrono::steady_clock::now() < end) {
        size_t frames = 0;
        for (const std::string& name : namesIn(dir)) frames += name.compare(0, 6, "frame-") == 0;
        if (frames >= n) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}

// The README's ffmpeg command line, as written there.
std::string readmeRecipe()
{
    std::string readme = readFile(std::string(MIRAZHUL_SOURCE_DIR) + "/README.md");
    size_t at = readme.find("\nffmpeg ");
    if (at == std::string::npos) return "";
    return readme.substr(at + 1, readme.find('\n', at + 1) - at - 1);
}

// Every "word" of text replaced by `with`.
std::string replaced(std::string text, const std::string& word, const std::string& with)
{
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + with.size()))
        text.replace(at, word.size(), with);
    return text;
}

// What ffprobe says of a video's one stream: "WIDTH,HEIGHT,RATE,FRAMES".
std::string probeVideo(const std::string& video)
{
    std::string out;
    shellStatus("ffprobe -v error -count_frames -select_streams v:0 -show_entries "
                "stream=width,height,r_frame_rate,nb_read_frames -of csv=p=0 '" + video + "'", &out);
    while (!out.empty() && (out.back() == '\n' || out.back() == ',')) out.pop_back();
    return out;
}

}  // namespace

// A recording while the window is resized four times (after the window
// manager first fitted it to the screen): every frame has the one size the
// recording started with, every frame is a whole PNG, and they run in order.
TEST(Recording, FramesKeepOneSizeWhileTheWindowIsResized)
{
    oddScreen();
    std::string dir = makeTempDir() + "/frames";
    Program p = launchProgram({"--record=" + dir});
    ASSERT_TRUE(waitForWindow(p, 60)) << programErrors(p);
    size_t frames = 3;
    ASSERT_TRUE(waitForFrames(dir, frames, 120));
    struct Size { int w, h; };
    for (Size s : {Size{800, 500}, Size{999, 555}, Size{321, 203}, Size{640, 480}}) {
        shell("xdotool windowsize " + std::to_string(p.window) + " " + std::to_string(s.w) + " " +
              std::to_string(s.h) + " 2>/dev/null");
        frames += 3;
        ASSERT_TRUE(waitForFrames(dir, frames, 120)) << "at " << s.w << "x" << s.h;
    }
    EXPECT_EQ(quitProgram(p), 0);
    EXPECT_EQ(programErrors(p), "");

    std::vector<std::string> names = namesIn(dir);
    ASSERT_GE(names.size(), frames);
    EXPECT_EQ(names, framesUpTo((int)names.size()));
    std::pair<int, int> first = pngSize(dir + "/" + names[0]);
    EXPECT_EQ(first.first % 2, 0);
    EXPECT_EQ(first.second % 2, 0);
    EXPECT_GE(first.first, 16);
    for (const std::string& n : names) {
        EXPECT_TRUE(isPngFile(dir + "/" + n)) << n;
        EXPECT_EQ(pngSize(dir + "/" + n), first) << n;
    }
}

// A size larger than the screen: one second of the timedemo at 3840 x 2160
// gives sixty frames of exactly that size, the same bytes in two runs.
TEST(Recording, ASizeOfItsOwnLargerThanTheScreenIsTheSameInTwoRuns)
{
    oddScreen();
    std::string base = makeTempDir();
    std::vector<std::string> dirs = {base + "/first", base + "/second"};
    for (const std::string& dir : dirs) {
        Program p = launchProgram({"--timedemo=1", "--record=" + dir, "--record-size=3840x2160"});
        ASSERT_EQ(waitForExit(p, 600), 0) << programErrors(p);
        EXPECT_EQ(programErrors(p), "");
        ASSERT_EQ(namesIn(dir), framesUpTo(60));
    }
    for (int n = 1; n <= 60; n++) {
        std::string a = readFile(dirs[0] + "/" + frameName(n));
        EXPECT_EQ(pngSize(dirs[0] + "/" + frameName(n)), std::make_pair(3840, 2160)) << frameName(n);
        EXPECT_TRUE(a == readFile(dirs[1] + "/" + frameName(n))) << frameName(n);
    }
}

// --record-seconds with the autopilot makes a video with nobody at the
// keyboard: the program ends by itself with status 0 after exactly 120
// frames, and saves its settings as Escape would.
TEST(Recording, ASetLengthEndsTheProgramByItselfAndSaves)
{
    oddScreen();
    std::string home = makeTempDir();
    std::string dir = home + "/frames";
    Program p = launchProgram({"--autopilot", "--record=" + dir, "--record-size=320x180",
                               "--record-seconds=2", "--cactus-freq=0.5"}, home);
    ASSERT_EQ(waitForExit(p, 600), 0) << programErrors(p);
    EXPECT_EQ(programErrors(p), "");
    EXPECT_EQ(namesIn(dir), framesUpTo(120));
    EXPECT_EQ(pngSize(dir + "/" + frameName(120)), std::make_pair(320, 180));
    EXPECT_NE(readFile(home + "/.mirazhul.cfg").find("cactusFreq 0.50000\n"), std::string::npos);

    // The shortest length, 1/60 s, is one frame.
    std::string shortest = home + "/shortest";
    Program one = launchProgram({"--record=" + shortest, "--record-size=320x180", "--record-seconds=0.0167"}, home);
    ASSERT_EQ(waitForExit(one, 600), 0) << programErrors(one);
    EXPECT_EQ(namesIn(shortest), framesUpTo(1));
}

// The README's recipe (the manual page gives the same) makes a video of
// every recording: one of a full-screen window on the odd screen (1001 x
// 601, or what the window manager leaves of it), one of --record-size, and
// frames of odd size as earlier versions wrote them. ffprobe finds every
// frame, 60 a second, at the frames' size made even.
TEST(Recording, TheVideoRecipeWorksForEveryRecording)
{
    oddScreen();
    std::string recipe = readmeRecipe();
    ASSERT_NE(recipe.find("DIR/frame-%06d.png"), std::string::npos) << recipe;
    std::string page = readFile(std::string(MIRAZHUL_SOURCE_DIR) + "/data/mirazhul.6");
    EXPECT_NE(replaced(page, "\\-", "-").find(recipe), std::string::npos) << "the manual page's recipe";
    std::string out;
    if (shellStatus("command -v ffmpeg ffprobe", &out) != 0)
        GTEST_SKIP() << "ffmpeg is not installed (scripts/deps.sh test installs it)";

    std::string base = makeTempDir();
    struct Case { std::vector<std::string> args; std::string dir, probe; } cases[] = {
        {{"--fullscreen", "--record-seconds=0.5"}, base + "/screen", ""},
        {{"--record-size=640x360", "--record-seconds=0.25"}, base + "/sized", "640,360,60/1,15"},
    };
    for (Case& c : cases) {
        c.args.push_back("--record=" + c.dir);
        Program p = launchProgram(c.args);
        ASSERT_EQ(waitForExit(p, 600), 0) << programErrors(p);
    }
    // The window's size when the recording started, made even.
    std::pair<int, int> screen = pngSize(base + "/screen/" + frameName(1));
    EXPECT_EQ(screen.first % 2, 0);
    EXPECT_EQ(screen.second % 2, 0);
    EXPECT_GE(screen.first, 990);
    EXPECT_GE(screen.second, 560);
    cases[0].probe = std::to_string(screen.first) + "," + std::to_string(screen.second) + ",60/1,30";
    // An older recording of a 639 x 359 window: the sized frames, cut.
    std::string odd = base + "/odd";
    ASSERT_EQ(shellStatus("mkdir '" + odd + "' && for f in '" + base + "/sized'/*.png; do convert \"$f\" "
                          "-crop 639x359+0+0 +repage \"" + odd + "/$(basename \"$f\")\" || exit 1; done", &out), 0);

    for (const Case& c : {cases[0], cases[1], Case{{}, odd, "640,360,60/1,15"}}) {
        std::string video = c.dir + ".mp4";
        std::string command = replaced(replaced(recipe, "DIR", "'" + c.dir + "'"), "flight.mp4", "'" + video + "'");
        std::string log;
        EXPECT_EQ(shellStatus(command + " -loglevel error 2>&1", &log), 0) << command << "\n" << log;
        EXPECT_EQ(probeVideo(video), c.probe) << c.dir;
    }
}

// A clean feed: --no-overlay records the world alone (no panel, no graph
// though --fps asks for it), frame for frame the picture the same flight
// records under its overlay, elsewhere; and at the end one line says how many
// frames went where, with the README's recipe for that directory.
TEST(Recording, NoOverlayRecordsTheWorldAloneAndTheEndSaysWhere)
{
    oddScreen();
    std::string home = makeTempDir();
    writeFile(home + "/.mirazhul.cfg", "cactusFreq 0\nmountainMinH 0\nmountainMaxH 0\n");
    Image frames[2];
    for (int clean = 0; clean < 2; clean++) {
        std::string dir = home + (clean ? "/clean frames" : "/overlaid");
        std::vector<std::string> args = {"--autopilot", "--seed=7", "--fps", "--record=" + dir,
                                         "--record-size=640x360", "--record-seconds=0.1"};
        if (clean) args.push_back("--no-overlay");
        Program p = launchProgram(args, home);
        ASSERT_EQ(waitForExit(p, 600), 0) << programErrors(p);
        EXPECT_EQ(programErrors(p), "");
        EXPECT_EQ(namesIn(dir), framesUpTo(6));
        std::string said = "recorded 6 frames in " + dir + "; a video of them: " +
                           replaced(readmeRecipe(), "DIR", "'" + dir + "'") + "\n";
        EXPECT_NE(programOutput(p).find(said), std::string::npos) << programOutput(p);
        frames[clean] = readImageFile(dir + "/" + frameName(6));
        ASSERT_EQ(frames[clean].w, 640);
    }
    // The panel's corner of the sky: its strokes, or sky alone.
    int panelLines[2] = {0, 0}, differ = 0;
    for (int clean = 0; clean < 2; clean++)
        for (int y = 0; y < 90; y++)
            for (int x = 0; x < 320; x++) panelLines[clean] += linePixel(frames[clean].at(x, y));
    EXPECT_GT(panelLines[0], 100) << "the panel is recorded without the option";
    EXPECT_EQ(panelLines[1], 0) << "no panel with --no-overlay";
    for (int y = 0; y < 360; y++)
        for (int x = 0; x < 640; x++) differ += memcmp(frames[0].at(x, y), frames[1].at(x, y), 3) != 0;
    EXPECT_GT(differ, 0);
    EXPECT_LT(differ, 640 * 360 / 3) << "the same world under both";
}

// The GL cannot draw off screen (its framebuffer objects hidden): one line
// says so and the program ends with status 1 before flying.
TEST(Recording, NoOffScreenFramebufferEndsTheStartWithOneLine)
{
    oddScreen();
    std::string dir = makeTempDir() + "/frames";
    Program p = launchProgram({"--record=" + dir, "--record-size=640x360"}, "", true,
                              {"MESA_EXTENSION_OVERRIDE=-GL_ARB_framebuffer_object -GL_EXT_framebuffer_object"});
    EXPECT_EQ(waitForExit(p, 120), 1);
    EXPECT_EQ(programErrors(p), "cannot record at 640x360: the GL has no framebuffer objects\n");
    EXPECT_FALSE(exists(dir)) << "the directory made for it is removed again";
    EXPECT_EQ(programOutput(p).find("rDist="), std::string::npos) << "it ends before the status line";
}

// A recording of a set length that stops early (its directory removed)
// ends the program too, after its one line: nobody is there to stop it.
TEST(Recording, ASetLengthStoppedEarlyStillEndsTheProgram)
{
    oddScreen();
    std::string home = makeTempDir();
    std::string dir = home + "/frames";
    Program p = launchProgram({"--record=" + dir, "--record-size=320x180", "--record-seconds=3600"}, home);
    ASSERT_TRUE(waitForFrames(dir, 2, 120)) << programErrors(p);
    shell("rm -rf '" + dir + "'");
    EXPECT_EQ(waitForExit(p, 300), 0);
    EXPECT_EQ(programErrors(p).rfind("recording stopped: " + dir + "/frame-", 0), 0u) << programErrors(p);
    EXPECT_NE(programErrors(p).find(" could not be written: No such file or directory\n"), std::string::npos);
    EXPECT_NE(readFile(home + "/.mirazhul.cfg"), "");
}

// A recording's size or length that is not one, or either without a
// recording, is refused at start with one line and status 1.
TEST(Recording, RefusesASizeOrLengthThatIsNotOne)
{
    std::string dir = makeTempDir() + "/frames";
    const std::string sizeRule = ": not WxH of even numbers from 16 to 8192\n";
    const std::string secondsRule = ": not a number of seconds from 1/60 to 86400\n";
    struct Case { std::vector<std::string> args; std::string err; } cases[] = {
        {{"--record-size=1001x600"}, "--record-size=1001x600" + sizeRule},
        {{"--record-size=8x8"}, "--record-size=8x8" + sizeRule},
        {{"--record-size=8194x100"}, "--record-size=8194x100" + sizeRule},
        {{"--record-size=1280"}, "--record-size=1280" + sizeRule},
        {{"--record-size=1280x720x2"}, "--record-size=1280x720x2" + sizeRule},
        {{"--record-size=-16x16"}, "--record-size=-16x16" + sizeRule},
        {{"--record-size= 640x360"}, "--record-size= 640x360" + sizeRule},
        {{"--record-size=99999999999999999999x16"}, "--record-size=99999999999999999999x16" + sizeRule},
        {{"--record-size=640x360\n"}, "--record-size=640x360\\n" + sizeRule},
        {{"--record-seconds=0"}, "--record-seconds=0" + secondsRule},
        {{"--record-seconds=-2"}, "--record-seconds=-2" + secondsRule},
        {{"--record-seconds=nan"}, "--record-seconds=nan" + secondsRule},
        {{"--record-seconds=inf"}, "--record-seconds=inf" + secondsRule},
        {{"--record-seconds=86401"}, "--record-seconds=86401" + secondsRule},
        {{"--record-seconds=0.001"}, "--record-seconds=0.001" + secondsRule},
        {{"--record-seconds=0.009"}, "--record-seconds=0.009" + secondsRule},
        {{"--record-seconds=0.0166"}, "--record-seconds=0.0166" + secondsRule},
        {{"--record-seconds=2s"}, "--record-seconds=2s" + secondsRule},
    };
    for (Case& c : cases) {
        c.args.push_back("--record=" + dir);
        std::string out, err;
        EXPECT_EQ(runProgram(c.args, &out, &err), 1) << c.args[0];
        EXPECT_EQ(err, c.err);
    }
    struct Alone { std::string arg, err; } alone[] = {
        {"--record-size=640x360", "--record-size needs --record=DIR\n"},
        {"--record-seconds=2", "--record-seconds needs --record=DIR\n"},
    };
    for (const Alone& a : alone) {
        std::string out, err;
        EXPECT_EQ(runProgram({a.arg}, &out, &err), 1) << a.arg;
        EXPECT_EQ(err, a.err);
    }
    EXPECT_FALSE(exists(dir)) << "no directory is made for a refused recording";
}

// A recording that never starts (here: no display) leaves no directory it
// made behind, and never removes one that was there before.
TEST(Recording, AStartThatFailsRemovesTheDirectoryItMade)
{
    std::string base = makeTempDir();
    mkdir((base + "/there").c_str(), 0755);
    struct Case { std::string dir; std::vector<std::string> args; bool kept; } cases[] = {
        {base + "/new", {}, false},
        {base + "/shortest", {"--record-seconds=0.0167"}, false},   // 1/60 s is a length
        {base + "/there", {}, true},
    };
    for (Case& c : cases) {
        c.args.push_back("--record=" + c.dir);
        std::string out, err;
        EXPECT_EQ(runProgram(c.args, &out, &err), 1) << c.dir;
        EXPECT_EQ(err.rfind("glfwInit failed\n", 0), 0u) << err;
        EXPECT_EQ(exists(c.dir), c.kept) << c.dir;
    }
    EXPECT_EQ(namesIn(base), std::vector<std::string>{"there"});
}
