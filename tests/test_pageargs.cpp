// A page's query string as the command line: what a link may set is kept
// in order, what a page cannot do is refused with a line each, and what the
// program does not know (a link's tracking tags) is dropped with one note.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/pageargs.h"
#include "capture.h"

namespace {

// What one run leaves behind: the arguments still in argv after the program name, and the text
// printed meanwhile.
struct Taken {
    std::vector<std::string> kept;
    Output io;
};

Taken take(std::vector<std::string> args)
{
    // The program name goes in before any pointer is taken, since inserting moves the strings that
    // argv points into.
    args.insert(args.begin(), "mirazhul");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(&a[0]);
    argv.push_back(nullptr);
    // Counted from args, so the closing null in argv is left out, as in main.
    int argc = (int)args.size();
    Taken t;
    t.io = captureOutput([&] { pageArgsTake(&argc, argv.data()); });
    for (int i = 1; i < argc; i++) t.kept.push_back(argv[i]);
    // The shortened list must still end in a null at its new count.
    EXPECT_EQ(argv[argc], nullptr);
    return t;
}

TEST(PageArgs, KeepsWhatALinkMaySetInOrder)
{
    Taken t = take({"--seed=42", "--autopilot", "--render-distance=64", "--terrain-hue=0.5", "--timedemo=1",
                    "--fps", "--no-overlay", "--autopilot-bombs", "--max-arms=3"});
    EXPECT_EQ(t.kept, (std::vector<std::string>{"--seed=42", "--autopilot", "--render-distance=64",
                                                "--terrain-hue=0.5", "--timedemo=1", "--fps", "--no-overlay",
                                                "--autopilot-bombs", "--max-arms=3"}));
    EXPECT_EQ(t.io.out, "");
    EXPECT_EQ(t.io.err, "");
}

// The accepted --seed=1 sits second among refused arguments, so a refusal must neither end the
// scan nor take its neighbour along. Each line gives the name without its value, on stderr.
TEST(PageArgs, RefusesWhatAPageCannotDoWithALineEach)
{
    Taken t = take({"--record=/tmp/x", "--seed=1", "--record-seconds=3", "--screensaver", "--window-id=0x10",
                    "--root", "--shots=/tmp", "--fullscreen", "--help", "--version", "--record-size=64x64"});
    EXPECT_EQ(t.kept, (std::vector<std::string>{"--seed=1"}));
    EXPECT_EQ(t.io.err,
              "--record is not offered in a browser\n--record-seconds is not offered in a browser\n"
              "--screensaver is not offered in a browser\n--window-id is not offered in a browser\n"
              "--root is not offered in a browser\n--shots is not offered in a browser\n"
              "--fullscreen is not offered in a browser\n--help is not offered in a browser\n"
              "--version is not offered in a browser\n--record-size is not offered in a browser\n");
    EXPECT_EQ(t.io.out, "");
}

// Names must match whole: --render-distanc is one letter short of a known option and --seeds one
// letter over, and both are dropped. The note goes to stdout, names in link order without dashes
// or values.
TEST(PageArgs, DropsTheUnknownWithOneNote)
{
    Taken t = take({"--utm_source=news", "--seed=7", "--fbclid", "--render-distanc=9", "--seeds=3"});
    EXPECT_EQ(t.kept, (std::vector<std::string>{"--seed=7"}));
    EXPECT_EQ(t.io.out, "ignored page parameters: utm_source, fbclid, render-distanc, seeds\n");
    EXPECT_EQ(t.io.err, "");
}

}  // namespace
