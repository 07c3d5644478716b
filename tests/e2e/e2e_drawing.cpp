// The drawing that sends each vertex once and only the chunks the view can
// show, as a person sees it: a recorded timedemo gives the very frames the
// plain drawing (every segment's two vertices, nothing left out) records in
// the same build, byte for byte; through the shader path too, which also
// leaves out what lies wholly beyond the fog's end.
#include <gtest/gtest.h>
#include <cstdio>
#include <string>
#include <vector>
#include "e2e.h"
#include "frames.h"

// Six seconds of the timedemo (the start, the turn, three bombs and their
// craters), recorded both ways side by side, through the drawing gl names.
static void expectChunkedRecordsThePlainFrames(const std::string& gl)
{
    const int kFrames = 360;
    std::string base = makeTempDir();
    std::string chunked = base + "/chunked", plain = base + "/plain";
    Program c = launchProgram({"--timedemo=6", "--gl=" + gl, "--record=" + chunked}, "", true,
                              {"MIRAZHUL_PLAIN_DRAWING"});
    Program p = launchProgram({"--timedemo=6", "--gl=" + gl, "--record=" + plain}, "", true,
                              {"MIRAZHUL_PLAIN_DRAWING=1"});
    ASSERT_EQ(waitForExit(c, 800), 0) << programErrors(c);
    ASSERT_EQ(waitForExit(p, 800), 0) << programErrors(p);
    std::vector<std::string> names = namesIn(chunked);
    ASSERT_EQ(names.size(), (size_t)kFrames);
    ASSERT_EQ(namesIn(plain), names);
    int differing = 0;
    for (int n = 1; n <= kFrames; n++) {
        bool same = readFile(chunked + "/" + frameName(n)) == readFile(plain + "/" + frameName(n));
        if (!same && differing++ < 5) ADD_FAILURE() << gl << ": " << frameName(n) << " differs";
    }
    EXPECT_EQ(differing, 0);
}

TEST(Drawing, ChunkedDrawingRecordsThePlainFrames)
{
    expectChunkedRecordsThePlainFrames("fixed");
}

// Through the shader path the chunks wholly beyond the fog's end are left
// out as well: the frames are still the plain drawing's, which sends them.
TEST(Drawing, UnderTheShaderPathLeavingOutWhatTheFogHidesRecordsThePlainFrames)
{
    expectChunkedRecordsThePlainFrames("shader");
}
