// The frame drawn through the shader path on a GL 3.2 core profile
// (--gl=core), as a person sees it: against the fixed-function drawing of
// the same build, frame by frame, every picture keeps within 0.05 % of its
// pixels off by more than 3 % and a mean error under 0.01 % -- the
// timedemo's flight, an off-screen recording, a bomb's burning cloud, the
// gauge and the help screen (but for the drawing's name at its foot); a
// screenshot is the very frame the recording holds.
// A screensaver host's window is drawn in the same way; a GL that cannot
// give the context says so in one line.
// The shader path on the ordinary context (--gl=shader, its lines in the
// coverage style) holds the picture within a looser bound: a mean error of
// at most 1/255 and at most 2 % of pixels off by more than 32/255 -- the
// timedemo's flight, a burning cloud, the gauge and the help.
#include <gtest/gtest.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include <csignal>
#include <X11/Xlib.h>

#include "e2e.h"
#include "frames.h"
#include "pictures.h"
#include "xserver.h"

namespace {

// How far one picture is from another.
struct Difference {
    double offShare;   // share of pixels with a channel off by more than offBy
    double meanError;  // mean absolute error of the channels, a share of 255
};

// How far a drawing may be from the fixed one.
struct Tolerance {
    double offBy;      // a pixel is off when a channel differs by more, of 255
    double offShare;   // at most this share of pixels off
    double meanError;  // and a mean error of at most this, a share of 255
};
const Tolerance kCore = {0.03 * 255, 0.0005, 0.0001};
const Tolerance kCoverage = {32, 0.02, 1.0 / 255};

Difference differenceOf(const Image& a, const Image& b, double offBy)
{
    long off = 0;
    double sum = 0.0;
    size_t pixels = (size_t)a.w * a.h;
    for (size_t i = 0; i < pixels; i++) {
        int worst = 0;
        for (int c = 0; c < 3; c++) {
            int d = abs(a.rgb[3 * i + c] - b.rgb[3 * i + c]);
            sum += d;
            if (d > worst) worst = d;
        }
        off += worst > offBy;
    }
    return {(double)off / pixels, sum / (3.0 * pixels * 255.0)};
}

// The shader path's frame keeps to the fixed path's.
void expectClose(const std::string& fixedPath, const std::string& corePath, const std::string& what,
                 const Tolerance& tolerance = kCore)
{
    Image f = readImageFile(fixedPath), c = readImageFile(corePath);
    ASSERT_GT(f.w, 0) << fixedPath;
    ASSERT_EQ(c.w, f.w) << what;
    ASSERT_EQ(c.h, f.h) << what;
    Difference d = differenceOf(f, c, tolerance.offBy);
    EXPECT_LE(d.offShare, tolerance.offShare) << what << ": " << 100 * d.offShare << " % of pixels off";
    EXPECT_LE(d.meanError, tolerance.meanError) << what << ": mean error " << 100 * d.meanError << " %";
}

// The help's foot names the drawing in use, so two drawings' helps differ
// there by design. Both pictures lose the rows of the foot's right half
// (found by its colour in `a`: the closing line's, on the dark box) before
// they are compared; *found tells whether the foot was there to find.
void withoutTheDrawingsName(Image* a, Image* b, bool* found)
{
    const int foot[3] = {115, 179, 217};   // 0.45 0.7 0.85, as the help draws it
    int first = a->h, last = -1;
    for (int y = 0; y < a->h; y++)
        for (int x = a->w / 2; x < a->w; x++) {
            const unsigned char* p = &a->rgb[3 * ((size_t)y * a->w + x)];
            bool near = abs(p[0] - foot[0]) < 40 && abs(p[1] - foot[1]) < 40 && abs(p[2] - foot[2]) < 40;
            if (near) first = std::min(first, y), last = std::max(last, y);
        }
    *found = last >= first && last - first < a->h / 10;
    if (!*found) return;
    for (Image* image : {a, b})
        for (int y = std::max(0, first - 4); y <= std::min(image->h - 1, last + 4); y++)
            for (int x = image->w / 2; x < image->w; x++)
                for (int c = 0; c < 3; c++) image->rgb[3 * ((size_t)y * image->w + x) + c] = 0;
}

// The help of one drawing keeps to the fixed drawing's, but for the name of
// the drawing at its foot.
void expectHelpClose(const std::string& fixedPath, const std::string& otherPath,
                     const Tolerance& tolerance = kCore)
{
    Image f = readImageFile(fixedPath), o = readImageFile(otherPath);
    ASSERT_GT(f.w, 0) << fixedPath;
    ASSERT_EQ(o.w, f.w);
    ASSERT_EQ(o.h, f.h);
    bool found = false;
    withoutTheDrawingsName(&f, &o, &found);
    EXPECT_TRUE(found) << "the help's foot names no drawing";
    Difference d = differenceOf(f, o, tolerance.offBy);
    EXPECT_LE(d.offShare, tolerance.offShare) << "the help: " << 100 * d.offShare << " % of pixels off";
    EXPECT_LE(d.meanError, tolerance.meanError) << "the help: mean error " << 100 * d.meanError << " %";
}

// Both paths' recordings of the same flight, frame for frame.
void expectRecordingsClose(const std::vector<std::string>& args, int frames, const std::string& gl = "core",
                           const Tolerance& tolerance = kCore)
{
    std::string base = makeTempDir();
    std::string fixed = base + "/fixed", core = base + "/core";
    std::vector<std::string> fixedArgs = args, coreArgs = args;
    fixedArgs.push_back("--record=" + fixed);
    coreArgs.push_back("--record=" + core);
    coreArgs.push_back("--gl=" + gl);
    if (gl != "core") fixedArgs.push_back("--gl=fixed");
    Program f = launchProgram(fixedArgs);
    Program c = launchProgram(coreArgs);
    ASSERT_EQ(waitForExit(f, 800), 0) << programErrors(f);
    ASSERT_EQ(waitForExit(c, 800), 0) << programErrors(c);
    EXPECT_EQ(programErrors(c), "");
    ASSERT_EQ(namesIn(fixed), framesUpTo(frames));
    ASSERT_EQ(namesIn(core), framesUpTo(frames));
    for (int n = 1; n <= frames; n++)
        expectClose(fixed + "/" + frameName(n), core + "/" + frameName(n), frameName(n), tolerance);
    if (!::testing::Test::HasFailure()) shell("rm -rf '" + base + "'");   // the frames take room
}

// Waits until dir holds at least n files.
bool waitForFiles(const std::string& dir, size_t n, double timeout)
{
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeout);
    while (std::chrono::steady_clock::now() < end) {
        if (namesIn(dir).size() >= n) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}

// What a still camera's recording holds: a frame with the gauge (G) on, then
// one with the help (F1) over the view, after P's screenshot of the help.
struct StillRecording {
    std::string frames, shots;      // the directories
    std::string gauge, help;        // the two frames' files
};

// Records the still camera through the drawing gl names.
StillRecording recordGaugeAndHelp(const std::string& base, const std::string& gl)
{
    StillRecording r{base + "/frames-" + gl, base + "/shots-" + gl, "", ""};
    shell("mkdir -p '" + r.shots + "'");
    Program p = launchProgram({"--record=" + r.frames, "--shots=" + r.shots, "--gl=" + gl});
    EXPECT_TRUE(waitForWindow(p, 60)) << programErrors(p);
    focusWindow(p);
    EXPECT_TRUE(waitForFiles(r.frames, 5, 120));
    pressKey(p, "g");
    EXPECT_TRUE(waitForFiles(r.frames, namesIn(r.frames).size() + 10, 120));
    r.gauge = r.frames + "/" + namesIn(r.frames).back();
    pressKey(p, "F1");
    EXPECT_TRUE(waitForFiles(r.frames, namesIn(r.frames).size() + 10, 120));
    pressKey(p, "p");
    EXPECT_TRUE(waitForFiles(r.shots, 1, 60)) << programOutput(p) << programErrors(p);
    EXPECT_TRUE(waitForFiles(r.frames, namesIn(r.frames).size() + 3, 120));
    r.help = r.frames + "/" + namesIn(r.frames).back();
    pressKey(p, "F1");   // the help closed, Escape quits
    EXPECT_EQ(quitProgram(p), 0);
    EXPECT_EQ(programErrors(p), "");
    return r;
}

// A still camera's recording around a bomb (Space): the files of `frames`
// frames from the first one the bomb shows in, each path's own.
std::vector<std::string> recordABomb(const std::string& base, const std::string& gl, int frames)
{
    std::string dir = base + "/bomb-" + gl;
    // The seed fixes the run's random draws too: the cloud's colours with them.
    Program p = launchProgram({"--record=" + dir, "--gl=" + gl, "--seed=5"});
    EXPECT_TRUE(waitForWindow(p, 60)) << programErrors(p);
    focusWindow(p);
    EXPECT_TRUE(waitForFiles(dir, 5, 120));
    pressKey(p, "q");   // no command: the panel awake, and then steady
    EXPECT_TRUE(waitForFiles(dir, namesIn(dir).size() + 20, 120));
    size_t before = namesIn(dir).size();
    pressKey(p, "space");
    // The bomb falls into view a while after the press: enough frames for it.
    EXPECT_TRUE(waitForFiles(dir, before + frames + 180, 300));
    EXPECT_EQ(quitProgram(p), 0);
    EXPECT_EQ(programErrors(p), "");
    std::vector<std::string> names = namesIn(dir);
    size_t first = before > 5 ? before - 5 : 1;
    while (first < names.size() && readFile(dir + "/" + names[first]) == readFile(dir + "/" + names[first - 1]))
        first++;
    std::vector<std::string> shown;
    for (size_t i = first - 1; i < names.size() && shown.size() < (size_t)frames + 1; i++)
        shown.push_back(dir + "/" + names[i]);
    return shown;   // the frame before the bomb first
}

// Pixels of the upper half much brighter than before: the unfogged cloud.
int risenPixels(const Image& before, const Image& now)
{
    int n = 0;
    for (int y = 0; y < now.h / 2; y++)
        for (int x = 0; x < now.w; x++) {
            const unsigned char *p = before.at(x, y), *q = now.at(x, y);
            n += (q[0] + q[1] + q[2]) - (p[0] + p[1] + p[2]) >= 300;
        }
    return n;
}

// The gauge shows in a picture: its frame's colour in the top-right corner.
bool gaugeShows(const Image& img)
{
    for (int y = 0; y < img.h / 3; y++)
        for (int x = img.w - img.w / 6; x < img.w; x++) {
            const unsigned char* px = img.at(x, y);
            if (px[2] > 150 && px[1] > 120 && px[0] < 160) return true;
        }
    return false;
}

// A bomb dropped before a still camera, drawn with gl, frame by frame from
// the one it first shows in against the fixed drawing's: the fall, the
// impact and the cloud burning.
void expectABombClose(const std::string& gl, const Tolerance& tolerance)
{
    const int kFrames = 200;
    std::string base = makeTempDir();
    std::vector<std::string> fixed = recordABomb(base, "fixed", kFrames);
    std::vector<std::string> other = recordABomb(base, gl, kFrames);
    ASSERT_EQ(fixed.size(), (size_t)kFrames + 1);
    ASSERT_EQ(other.size(), (size_t)kFrames + 1);
    Image before = readImageFile(other[0]);
    int brightest = 0;
    for (int k = 0; k <= kFrames; k++) {
        expectClose(fixed[k], other[k], "frame " + std::to_string(k) + " of the bomb", tolerance);
        brightest = std::max(brightest, risenPixels(before, readImageFile(other[k])));
    }
    EXPECT_GE(brightest, 500) << "a cloud burns in the frames compared";
    if (!::testing::Test::HasFailure()) shell("rm -rf '" + base + "'");   // the frames take room
}

}  // namespace

// The timedemo's first second (ground, cacti, the panel), recorded.
TEST(CorePath, TheTimedemoRecordsTheFixedDrawingsFrames)
{
    expectRecordingsClose({"--timedemo=1"}, 60);
}

// Six seconds of the timedemo off screen at a size of the recording's own:
// the start, the turn, its three bombs and their craters.
TEST(CorePath, AnOffScreenRecordingKeepsToTheFixedDrawing)
{
    expectRecordingsClose({"--timedemo=6", "--record-size=640x360"}, 360);
}

// A bomb dropped before a still camera, frame by frame from the one it first
// shows in: the fall, the impact and the cloud burning.
TEST(CorePath, ABombAndItsBurningCloudKeepToTheFixedDrawing)
{
    expectABombClose("core", kCore);
}

// A still camera with the gauge and the help screen over it; and P's
// screenshot through the shader path is a frame of its recording, exactly.
TEST(CorePath, TheGaugeAndTheHelpKeepToTheFixedDrawingAndPSavesTheRecordedFrame)
{
    std::string base = makeTempDir();
    StillRecording fixed = recordGaugeAndHelp(base, "fixed");
    StillRecording core = recordGaugeAndHelp(base, "core");
    EXPECT_TRUE(gaugeShows(readImageFile(core.gauge)));
    expectClose(fixed.gauge, core.gauge, "the gauge");
    expectHelpClose(fixed.help, core.help);

    std::vector<std::string> shots = namesIn(core.shots);
    ASSERT_EQ(shots.size(), 1u);
    Image shot = readImageFile(core.shots + "/" + shots[0]);
    bool recorded = false;
    for (const std::string& n : namesIn(core.frames))
        recorded = recorded || readImageFile(core.frames + "/" + n).rgb == shot.rgb;
    EXPECT_TRUE(recorded) << "the screenshot is no frame of the recording";
    if (!HasFailure()) shell("rm -rf '" + base + "'");   // the frames take room
}

// In a screensaver host's window the same choice: the ground drawn through
// the shader path on a core context GLX makes for the window's visual.
TEST(CorePath, AHostsWindowIsDrawnInThroughTheShaderPath)
{
    startXServer(960, 540);
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    Window host = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 700, 400, 0, 0, 0);
    XMapWindow(display, host);
    XSync(display, False);
    Program p = launchProgram({"--gl=core", "--window-id=" + std::to_string(host)});
    p.window = host;
    Image img;
    EXPECT_TRUE(waitForImage(p, groundInView, 60, &img)) << programErrors(p);
    kill(p.pid, SIGTERM);
    EXPECT_EQ(waitForExit(p, 30), 0);
    EXPECT_EQ(programErrors(p), "");
    XDestroyWindow(display, host);
    XCloseDisplay(display);
}

// Without a GL that gives a core context (Mesa told to offer 2.1 at most),
// in the program's own window or in a host's: one line, status 1, no banner.
TEST(CorePath, AGlWithoutACoreContextGivesOneLineAndStatusOne)
{
    startXServer(960, 540);
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    Window host = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 300, 200, 0, 0, 0);
    XMapWindow(display, host);
    XSync(display, False);
    const std::string prefix = "cannot open a GL 3.2 core context: ";
    struct Case { const char* what; std::vector<std::string> args; };
    const Case cases[] = {
        {"its own window", {"--gl=core"}},
        {"a host's window", {"--gl=core", "--window-id=" + std::to_string(host)}},
    };
    for (const Case& k : cases) {
        Program p = launchProgram(k.args, "", true, {"MESA_GL_VERSION_OVERRIDE=2.1"});
        EXPECT_EQ(waitForExit(p, 60), 1) << k.what;
        std::string err = programErrors(p);
        EXPECT_EQ(err.rfind(prefix, 0), 0u) << k.what << ": " << err;
        EXPECT_EQ(err.find('\n'), err.size() - 1) << k.what << ": " << err;
        EXPECT_EQ(programOutput(p).find("mirazhul --"), std::string::npos) << k.what;
    }
    XDestroyWindow(display, host);
    XCloseDisplay(display);
}

// The timedemo's first second through the shader path on the ordinary
// context, its smoothed lines drawn by coverage.
TEST(ShaderPath, TheTimedemoKeepsToTheFixedDrawing)
{
    expectRecordingsClose({"--timedemo=1"}, 60, "shader", kCoverage);
}

// A bomb and its burning cloud through the shader path.
TEST(ShaderPath, ABombAndItsBurningCloudKeepToTheFixedDrawing)
{
    expectABombClose("shader", kCoverage);
}

// The gauge and the help through the shader path.
TEST(ShaderPath, TheGaugeAndTheHelpKeepToTheFixedDrawing)
{
    std::string base = makeTempDir();
    StillRecording still = recordGaugeAndHelp(base, "fixed");
    StillRecording drawn = recordGaugeAndHelp(base, "shader");
    EXPECT_TRUE(gaugeShows(readImageFile(drawn.gauge)));
    expectClose(still.gauge, drawn.gauge, "the gauge", kCoverage);
    expectHelpClose(still.help, drawn.help, kCoverage);
    if (!HasFailure()) shell("rm -rf '" + base + "'");   // the frames take room
}

// MIRAZHUL_GL chooses the drawing where no --gl= is given: a name it does
// not know is one warning line and the default drawing; a GL without GLSL
// 1.30 (Mesa told to offer 2.1 at most) refuses --gl=shader in one line
// with status 1, before the banner, and auto draws fixed there.
TEST(ShaderPath, TheEnvironmentChoosesTheDrawingAndAGlWithoutItRefusesShader)
{
    startXServer(960, 540);
    Program unknown = launchProgram({"--timedemo=1"}, "", true, {"MIRAZHUL_GL=glide"});
    EXPECT_EQ(waitForExit(unknown, 300), 0);
    EXPECT_EQ(programErrors(unknown),
              "mirazhul: MIRAZHUL_GL names no drawing (auto, fixed, shader, core): glide\n");

    struct Case { const char* what; std::vector<std::string> args; std::vector<std::string> env; };
    const Case cases[] = {
        {"--gl=shader", {"--gl=shader"}, {"MESA_GL_VERSION_OVERRIDE=2.1"}},
        {"MIRAZHUL_GL=shader", {}, {"MESA_GL_VERSION_OVERRIDE=2.1", "MIRAZHUL_GL=shader"}},
    };
    for (const Case& k : cases) {
        Program p = launchProgram(k.args, "", true, k.env);
        EXPECT_EQ(waitForExit(p, 60), 1) << k.what;
        std::string err = programErrors(p);
        EXPECT_EQ(err.rfind("cannot draw through the shader path: ", 0), 0u) << k.what << ": " << err;
        EXPECT_EQ(err.find('\n'), err.size() - 1) << k.what << ": " << err;
        EXPECT_EQ(programOutput(p).find("mirazhul --"), std::string::npos) << k.what;
    }
    Program fallback = launchProgram({"--gl=auto", "--timedemo=1"}, "", true, {"MESA_GL_VERSION_OVERRIDE=2.1"});
    EXPECT_EQ(waitForExit(fallback, 300), 0);
    EXPECT_EQ(programErrors(fallback), "");
}
