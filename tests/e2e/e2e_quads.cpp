// Smoothed lines drawn as quads (MIRAZHUL_LINES=quads, the style a browser's
// WebGL smooths its lines in) against the GL's own smoothed lines, both
// through the shader path on a core profile: the timedemo's flight frame by
// frame, the ground and the cacti rebuilt under it and the panel's text,
// each picture within 1.5 % of its pixels off by more than 10 % and a mean
// error of 0.5 %, as the browser's frame is held to the desktop's.
#include <gtest/gtest.h>
#include <cstdlib>
#include <string>
#include <vector>

#include "e2e.h"
#include "frames.h"

namespace {

// How far one picture is from another: the share of pixels with a channel
// off by more than 10 %, and the mean absolute error of the channels.
void expectClose(const std::string& smoothPath, const std::string& quadsPath, const std::string& what)
{
    Image a = readImageFile(smoothPath), b = readImageFile(quadsPath);
    ASSERT_GT(a.w, 0) << smoothPath;
    ASSERT_EQ(a.w, b.w) << what;
    ASSERT_EQ(a.h, b.h) << what;
    long off = 0;
    double sum = 0.0;
    size_t pixels = (size_t)a.w * a.h;
    for (size_t i = 0; i < pixels; i++) {
        bool far = false;
        for (int c = 0; c < 3; c++) {
            int d = abs(a.rgb[3 * i + c] - b.rgb[3 * i + c]);
            sum += d;
            far |= d > 25.5;
        }
        off += far;
    }
    EXPECT_LE((double)off / pixels, 0.015) << what << ": " << 100.0 * off / pixels << " % of pixels off";
    EXPECT_LE(sum / (3.0 * pixels * 255.0), 0.005) << what << ": mean error " << 100 * sum / (3.0 * pixels * 255.0)
                                                  << " %";
}

// The recording of args drawn through --gl=core with its lines in style.
std::string recordIn(const std::string& base, const std::string& style, std::vector<std::string> args)
{
    std::string dir = base + "/" + style;
    args.push_back("--gl=core");
    args.push_back("--record=" + dir);
    Program p = launchProgram(args, "", true, {"MIRAZHUL_LINES=" + style});
    EXPECT_EQ(waitForExit(p, 600), 0) << programErrors(p);
    EXPECT_EQ(programErrors(p), "");
    return dir;
}

}  // namespace

TEST(LinesAsQuads, TheTimedemoKeepsToTheGlsSmoothedLines)
{
    const int kFrames = 60;
    std::string base = makeTempDir();
    std::vector<std::string> args = {"--timedemo=1", "--record-size=640x400"};
    std::string smooth = recordIn(base, "smooth", args), quads = recordIn(base, "quads", args);
    ASSERT_EQ(namesIn(smooth), framesUpTo(kFrames));
    ASSERT_EQ(namesIn(quads), framesUpTo(kFrames));
    for (int n = 1; n <= kFrames; n++) expectClose(smooth + "/" + frameName(n), quads + "/" + frameName(n), frameName(n));
    if (!::testing::Test::HasFailure()) shell("rm -rf '" + base + "'");
}
