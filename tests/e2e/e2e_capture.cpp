// Pictures of the flight as a person takes them: P saves what the window
// shows, --record=DIR writes every frame of a flight, and a directory that
// cannot take them is told about in one line while the program flies on.
#include <gtest/gtest.h>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>
#include <sys/stat.h>
#include <unistd.h>
#include "e2e.h"
#include "frames.h"
#include "texts.h"

namespace {

// The largest difference of one channel between two images of one size, or
// 256 when their sizes differ.
int largestDifference(const Image& a, const Image& b)
{
    if (a.w != b.w || a.h != b.h || a.w == 0) return 256;
    int most = 0;
    for (size_t i = 0; i < a.rgb.size(); i++) most = std::max(most, std::abs(a.rgb[i] - b.rgb[i]));
    return most;
}

// The paths reported on "screenshot: PATH" lines, in order.
std::vector<std::string> reportedShots(const Program& p)
{
    std::vector<std::string> paths;
    std::string out = programOutput(p);
    const std::string tag = "screenshot: ";
    for (size_t at = out.find(tag); at != std::string::npos; at = out.find(tag, at + 1)) {
        size_t end = out.find('\n', at);
        if (end == std::string::npos) break;
        paths.push_back(out.substr(at + tag.size(), end - at - tag.size()));
    }
    return paths;
}

bool waitForShots(const Program& p, size_t count, double timeout)
{
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeout);
    while (std::chrono::steady_clock::now() < end) {
        if (reportedShots(p).size() >= count) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}

// Waits until the window is w x h and two grabs in a row agree: the scene,
// with the camera at rest, has settled on its frame at the new size.
Image settledWindow(const Program& p, int w, int h, double timeout)
{
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeout);
    Image last = grabWindow(p);
    while (std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(700));
        Image next = grabWindow(p);
        if (next.w == w && next.h == h && largestDifference(next, last) == 0) return next;
        last = next;
    }
    return last;
}

}  // namespace

// P's picture is the window as it is on screen, overlay and all, at the
// window's size: first at 1280 x 720, then at an odd width whose rows are
// no multiple of four bytes. Two quick presses give two files.
TEST(Screenshot, PSavesWhatTheWindowShowsAtItsSize)
{
    std::string shots = makeTempDir();
    Program p = startProgram("", {"--shots=" + shots});
    ASSERT_GT(p.window, 0u) << programErrors(p);

    struct Size { int w, h; };
    for (Size size : {Size{1280, 720}, Size{1001, 601}}) {
        if (size.w != 1280)
            shell("xdotool windowsize " + std::to_string(p.window) + " " + std::to_string(size.w) +
                  " " + std::to_string(size.h) + " 2>/dev/null");
        focusWindow(p);
        pressKey(p, "q");   // no command: keeps the panel awake for the comparison
        Image window = settledWindow(p, size.w, size.h, 90);
        ASSERT_EQ(window.w, size.w);
        size_t before = reportedShots(p).size();
        pressKey(p, "p");
        ASSERT_TRUE(waitForShots(p, before + 1, 60)) << programOutput(p) << programErrors(p);
        std::string path = reportedShots(p).back();
        EXPECT_EQ(path.rfind(shots + "/mirazhul-", 0), 0u) << path;
        Image shot = readImageFile(path);
        EXPECT_EQ(shot.w, size.w);
        EXPECT_EQ(shot.h, size.h);
        EXPECT_LE(largestDifference(shot, grabWindow(p)), 2) << "at " << size.w << "x" << size.h;
        // The status line follows the report, so it stays the last line.
        EXPECT_NE(programOutput(p).find("\rscreenshot: " + path + "\n" + kDefaultStatus),
                  std::string::npos);
    }

    size_t before = reportedShots(p).size();
    pressKey(p, "p");
    pressKey(p, "p");
    ASSERT_TRUE(waitForShots(p, before + 2, 60));
    std::vector<std::string> names = namesIn(shots);
    EXPECT_EQ(names.size(), before + 2);
    for (const std::string& n : names)
        EXPECT_TRUE(n.size() > 13 && n.compare(0, 9, "mirazhul-") == 0 &&
                    n.compare(n.size() - 4, 4, ".png") == 0) << n;
    EXPECT_EQ(quitProgram(p), 0);
    EXPECT_EQ(programErrors(p), "");
}

// A --shots directory removed during the flight: one line on standard
// error, the status line again, and the program flies on and saves its
// settings.
TEST(Screenshot, AMissingDirectoryGivesOneLineAndTheFlightGoesOn)
{
    std::string home = makeTempDir();
    std::string missing = home + "/no-such-dir";
    mkdir(missing.c_str(), 0755);
    Program p = launchProgram({"--shots=" + missing}, home);
    ASSERT_TRUE(waitForWindow(p, 60));
    ASSERT_TRUE(waitForOutput(p, "rDist=", 30));
    rmdir(missing.c_str());
    pressKey(p, "p");
    std::string expected = "screenshot could not be saved in " + missing + ": No such file or directory\n";
    for (int i = 0; i < 300 && programErrors(p).empty(); i++)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(programErrors(p), expected);
    std::string out = programOutput(p);
    EXPECT_EQ(out.substr(out.size() - strlen(kDefaultStatus)), kDefaultStatus);

    pressKey(p, "i");   // the flight goes on: a setting still steps
    EXPECT_TRUE(waitForOutput(p, "mtnH=6-27", 30));
    EXPECT_EQ(quitProgram(p), 0);
    EXPECT_NE(readFile(home + "/.mirazhul.cfg").find("mountainMaxH 27.00000\n"), std::string::npos);
    EXPECT_EQ(programErrors(p), expected);
    EXPECT_EQ(namesIn(home), std::vector<std::string>{".mirazhul.cfg"});
}

// One second of the timedemo, recorded twice into directories made for it:
// sixty frames each, frame-000001.png to frame-000060.png, nothing else, and
// the two recordings identical byte for byte.
TEST(Recording, ATimedemoRecordedTwiceGivesTheSameSixtyFrames)
{
    std::string base = makeTempDir();
    std::vector<std::string> dirs = {base + "/first", base + "/second"};
    for (const std::string& dir : dirs) {
        Program p = launchProgram({"--timedemo=1", "--record=" + dir});
        ASSERT_EQ(waitForExit(p, 600), 0) << programErrors(p);
        EXPECT_NE(programOutput(p).find("timedemo: frames=60 "), std::string::npos);
        EXPECT_EQ(programErrors(p), "");
        ASSERT_EQ(namesIn(dir), framesUpTo(60));
    }
    for (int n = 1; n <= 60; n++) {
        std::string a = readFile(dirs[0] + "/" + frameName(n));
        EXPECT_TRUE(a == readFile(dirs[1] + "/" + frameName(n))) << frameName(n);
    }
    Image first = readImageFile(dirs[0] + "/" + frameName(1));
    EXPECT_EQ(first.w, 1280);
    EXPECT_EQ(first.h, 720);
}

// A recording never mixes two flights, nor starts where it cannot write:
// the program ends at start with one line and status 1, touching nothing.
TEST(Recording, RefusesADirectoryThatCannotTakeTheFrames)
{
    std::string base = makeTempDir();
    mkdir((base + "/used").c_str(), 0755);
    writeFile(base + "/used/frame-000007.png", "an earlier flight");
    writeFile(base + "/file", "not a directory");
    struct Case { std::string dir, reason; } cases[] = {
        {base + "/used", "it already holds frames (frame-*.png): choose another directory"},
        {base + "/missing/frames", "No such file or directory"},
        {base + "/file", "Not a directory"},
    };
    for (const Case& c : cases) {
        std::string out, err;
        EXPECT_EQ(runProgram({"--record=" + c.dir}, &out, &err), 1) << c.dir;
        EXPECT_EQ(err, "cannot record to " + c.dir + ": " + c.reason + "\n");
    }
    EXPECT_EQ(readFile(base + "/used/frame-000007.png"), "an earlier flight");
    EXPECT_EQ(namesIn(base + "/used"), std::vector<std::string>{"frame-000007.png"});
    EXPECT_EQ(namesIn(base), (std::vector<std::string>{"file", "used"}));
}

// A disk that fills up: one line says which frame and why, the recording is
// the unbroken run of whole frames before it, and the flight goes on to its
// end.
TEST(Recording, AFullDiskStopsTheRecordingWithOneLine)
{
    std::string dir = makeTempDir();
    // A handful of 1280 x 720 frames (about 1 MB each) fit, more than the
    // encoding threads write at once, so the first frame always does.
    if (system(("mount -t tmpfs -o size=8m tmpfs '" + dir + "' 2>/dev/null").c_str()) != 0)
        GTEST_SKIP() << "cannot mount a small tmpfs here (needs root and mount rights)";
    Program p = launchProgram({"--timedemo=1", "--record=" + dir});
    int status = waitForExit(p, 600);
    std::vector<std::string> names = namesIn(dir);
    std::vector<bool> whole;
    for (const std::string& n : names) whole.push_back(isPngFile(dir + "/" + n));
    system(("umount '" + dir + "'").c_str());

    EXPECT_EQ(status, 0);
    EXPECT_NE(programOutput(p).find("timedemo: frames=60 "), std::string::npos);
    ASSERT_FALSE(names.empty());
    ASSERT_LT(names.size(), 60u);
    EXPECT_EQ(names, framesUpTo((int)names.size()));
    for (size_t i = 0; i < names.size(); i++) EXPECT_TRUE(whole[i]) << names[i];
    EXPECT_EQ(programErrors(p), "recording stopped: " + dir + "/" + frameName((int)names.size() + 1) +
                                    " could not be written: No space left on device\n");
}

// A --shots directory that cannot take pictures is refused at start, as a
// recording's is: one line, status 1, nothing made.
TEST(Screenshot, RefusesADirectoryThatCannotTakeThemAtStart)
{
    std::string base = makeTempDir();
    writeFile(base + "/file", "not a directory");
    struct Case { std::string dir, reason; } cases[] = {
        {base + "/missing", "No such file or directory"},
        {base + "/file", "Not a directory"},
        {base + "/new\nline", "No such file or directory"},
    };
    for (const Case& c : cases) {
        std::string out, err;
        EXPECT_EQ(runProgram({"--shots=" + c.dir}, &out, &err), 1) << c.dir;
        std::string shown = c.dir.substr(0, c.dir.find('\n'));
        if (shown.size() < c.dir.size()) shown += "\\n" + c.dir.substr(c.dir.find('\n') + 1);
        EXPECT_EQ(err, "cannot save screenshots in " + shown + ": " + c.reason + "\n");
    }
    EXPECT_EQ(namesIn(base), std::vector<std::string>{"file"});
}

// Without --shots, P saves where a desktop user looks: the pictures folder
// that ~/.config/user-dirs.dirs names, else ~/Pictures, else the working
// directory; and says where, by its whole path.
TEST(Screenshot, WithoutADirectoryPSavesInThePicturesFolder)
{
    struct Case { std::string dirs, made, expected; } cases[] = {
        {"XDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n", "Bilder", "Bilder"},
        {"XDG_PICTURES_DIR=\"$HOME/Missing\"\n", "Pictures", "Pictures"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        std::string home = makeTempDir();
        if (!c.dirs.empty()) {
            mkdir((home + "/.config").c_str(), 0755);
            writeFile(home + "/.config/user-dirs.dirs", c.dirs);
        }
        if (!c.made.empty()) mkdir((home + "/" + c.made).c_str(), 0755);
        Program p = launchProgram({}, home);
        ASSERT_TRUE(waitForWindow(p, 60));
        ASSERT_TRUE(waitForOutput(p, "rDist=", 30));
        focusWindow(p);
        pressKey(p, "p");
        ASSERT_TRUE(waitForShots(p, 1, 60)) << programErrors(p);
        std::string path = reportedShots(p).back();
        std::string where = c.expected.empty() ? home + "/" : home + "/" + c.expected + "/";
        EXPECT_EQ(path.rfind(where + "mirazhul-", 0), 0u) << path;
        EXPECT_TRUE(isPngFile(path)) << path;
        EXPECT_EQ(quitProgram(p), 0);
        EXPECT_EQ(programErrors(p), "");
    }
}
