// The drawing that sends each vertex once and only the chunks the view can
// show, as a person sees it: a recorded timedemo gives the very frames the
// plain drawing (every segment's two vertices, nothing left out) records in
// the same build, byte for byte.
#include <gtest/gtest.h>
#include <cstdio>
#include <string>
#include <vector>
#include "e2e.h"
#include "frames.h"

// Six seconds of the timedemo (the start, the turn, three bombs and their
// craters), recorded both ways side by side.
TEST(Drawing, ChunkedDrawingRecordsThePlainFrames)
{
    const int kFrames = 360;
    std::string base = makeTempDir();
    std::string chunked = base + "/chunked", plain = base + "/plain";
    Program c = launchProgram({"--timedemo=6", "--record=" + chunked}, "", true,
                              {"MIRAZHUL_PLAIN_DRAWING"});
    Program p = launchProgram({"--timedemo=6", "--record=" + plain}, "", true,
                              {"MIRAZHUL_PLAIN_DRAWING=1"});
    ASSERT_EQ(waitForExit(c, 800), 0) << programErrors(c);
    ASSERT_EQ(waitForExit(p, 800), 0) << programErrors(p);
    std::vector<std::string> names = namesIn(chunked);
    ASSERT_EQ(names.size(), (size_t)kFrames);
    ASSERT_EQ(namesIn(plain), names);
    int differing = 0;
    for (int n = 1; n <= kFrames; n++) {
        bool same = readFile(chunked + "/" + frameName(n)) == readFile(plain + "/" + frameName(n));
        if (!same && differing++ < 5) ADD_FAILURE() << frameName(n) << " differs";
    }
    EXPECT_EQ(differing, 0);
}
