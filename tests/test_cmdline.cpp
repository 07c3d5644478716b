// The command line: value options with their clamps, help, unknown
// arguments, ordering of the minimum/maximum pairs, and the console texts
// (usage text and status line) exactly as a user sees them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>
#include <unistd.h>

#include "app/cmdline.h"
#include "app/window.h"
#include "overlay/overlay.h"
#include "state/runstate.h"
#include "overlay/status.h"
#include "state/settings.h"
#include "capture.h"
#include "texts.h"
#include "timedemo.h"
#include "world.h"

namespace {

// Holds what one parseArgs call hands back directly. Option values are not in here: parseArgs
// writes them to the globals S and g_viewRadius, so a test reads those after the call and has to
// set them up before it.
struct Parsed {
    ArgsOutcome outcome = ARGS_RUN;
    bool fullscreen = false;
    Output io;
};

// parseArgs on "mirazhul" followed by args.
Parsed parse(const std::vector<std::string>& args)
{
    // The list must be complete before any pointer into it is taken: a later insertion could move
    // the strings and leave argv pointing at freed memory. It lives until parse returns, which
    // covers the whole parseArgs call.
    std::vector<std::string> all = {"mirazhul"};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : all) argv.push_back(&a[0]);
    // Like main's argv, the array ends in a null pointer that argc does not count, which is why
    // argc comes from all.size() and not from argv.size().
    argv.push_back(nullptr);
    Parsed p;
    p.io = captureOutput([&] { p.outcome = parseArgs((int)all.size(), argv.data(), &p.fullscreen); });
    return p;
}

// The first line carries the name parse passes as argv[0], so this text matches only output
// produced through parse.
const std::string kUsage = std::string("usage: mirazhul [--fullscreen] [options]\n") + kUsageOptions;

class CommandLine : public WorldTest {};

}  // namespace

TEST_F(CommandLine, ValueOptionsAreClampedLowerBoundFirst)
{
    // The pointer to a member lets one table check different float settings. maxArms is an int and
    // so has a test of its own.
    struct Case { const char* arg; float Settings::*field; float expected; };
    // The minimum height of 90 shows two steps at work: it is clamped to 80, which lies above the
    // default maximum of 26, so the pair is exchanged and the minimum ends up as 26.
    const Case cases[] = {
        {"--terrain-hue=0.25",          &Settings::terrainHue,    0.25f},
        {"--terrain-hue=-0.5",          &Settings::terrainHue,    0.0f},
        {"--terrain-hue=1.5",           &Settings::terrainHue,    1.0f},
        {"--terrain-hue=",              &Settings::terrainHue,    0.0f},   // no number: 0
        {"--terrain-hue=0.5xyz",        &Settings::terrainHue,    0.5f},   // longest number
        {"--mountain-freq=abc",         &Settings::mountainFreq,  0.2f},   // 0, then clamped
        {"--mountain-freq=nan",         &Settings::mountainFreq,  0.2f},   // like no number
        {"--mountain-freq=-nan",        &Settings::mountainFreq,  0.2f},
        {"--mountain-freq=inf",         &Settings::mountainFreq,  4.0f},
        {"--mountain-freq=-infinity",   &Settings::mountainFreq,  0.2f},
        {"--mountain-freq=1e300",       &Settings::mountainFreq,  4.0f},   // beyond float
        {"--mountain-freq=2.5",         &Settings::mountainFreq,  2.5f},
        {"--mountain-rough=0.75",       &Settings::mountainRough, 0.75f},
        {"--mountain-rough=7",          &Settings::mountainRough, 1.0f},
        {"--mountain-min-height=90",    &Settings::mountainMinH,  26.0f},  // 80, then ordered
        {"--mountain-min-height=-5",    &Settings::mountainMinH,  0.0f},
        {"--mountain-max-height=90",    &Settings::mountainMaxH,  80.0f},
        {"--cactus-freq=2",             &Settings::cactusFreq,    1.0f},
        {"--cactus-size-var=1",         &Settings::cactusSizeVar, 0.95f},
        {"--cactus-min-size=0",         &Settings::cactusMinSize, 1.0f},
        {"--cactus-max-size=31",        &Settings::cactusMaxSize, 30.0f},
        {"--cactus-hue=0.5",            &Settings::cactusHue,     0.5f},
        {"--cactus-hue=1e-3",           &Settings::cactusHue,     0.001f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arg);
        // Every case needs fresh defaults, because the ordering step looks at both values of a
        // pair: the 26 expected for a minimum height of 90 is the default maximum, which an
        // earlier case may have changed.
        S = kDefaultSettings;
        Parsed p = parse({c.arg});
        EXPECT_EQ(p.outcome, ARGS_RUN);
        EXPECT_EQ(S.*c.field, c.expected);
        EXPECT_EQ(p.io.out + p.io.err, "");
    }
}

TEST_F(CommandLine, MaxArmsIsClampedAsAFloatThenTruncated)
{
    struct Case { const char* value; int expected; };
    // The clamp to 0 .. 12 has to come before the conversion to int: 1e30, infinity and NaN have
    // no int value, and converting them is undefined in C++. 12.7 becomes 12 by the clamp, 7.9
    // becomes 7 by the truncation.
    const Case cases[] = {
        {"7.9", 7}, {"20", 12}, {"-3", 0}, {"12", 12}, {"12.7", 12}, {"0.99", 0},
        {"-0.5", 0}, {"nan", 0}, {"inf", 12}, {"-inf", 0}, {"1e30", 12}, {"x", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        S = kDefaultSettings;
        EXPECT_EQ(parse({std::string("--max-arms=") + c.value}).outcome, ARGS_RUN);
        EXPECT_EQ(S.maxArms, c.expected);
    }
}

// The render distance is kept within 40 .. 960 like its keys; the last
// given counts, and it overrides the settings file's value for the run.
TEST_F(CommandLine, RenderDistanceIsClampedToItsKeysRange)
{
    struct Case { const char* value; float expected; };
    const Case cases[] = {
        {"64", 64.0f}, {"40", 40.0f}, {"960", 960.0f}, {"10", 40.0f}, {"5000", 960.0f},
        {"-1", 40.0f}, {"x", 40.0f}, {"nan", 40.0f}, {"inf", 960.0f}, {"100.5", 100.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // No case expects 300, so an option that was accepted but not stored would show up as a
        // failure.
        g_viewRadius = 300.0f;   // as a settings file left it
        Parsed p = parse({std::string("--render-distance=") + c.value});
        EXPECT_EQ(p.outcome, ARGS_RUN);
        EXPECT_EQ(g_viewRadius, c.expected);
        EXPECT_EQ(p.io.out + p.io.err, "");
    }
    EXPECT_EQ(parse({"--render-distance=200", "--render-distance=72"}).outcome, ARGS_RUN);
    EXPECT_EQ(g_viewRadius, 72.0f);
    // The value must be joined on with "="; as a separate argument it makes the bare option name
    // an unknown argument.
    EXPECT_EQ(parse({"--render-distance", "72"}).outcome, ARGS_EXIT_ERROR);
}

TEST_F(CommandLine, ArgvalNeedsTheEqualsSignRightAfterTheName)
{
    // A value none of the texts below contains, so that any write by a refused call is noticed.
    float v = 42.0f;
    EXPECT_FALSE(argval("--terrain-hue", "--terrain-hue", &v));
    EXPECT_FALSE(argval("--terrain-hue 0.5", "--terrain-hue", &v));
    // Here the name is a true prefix of the argument, but the next character is "d" and not "=".
    EXPECT_FALSE(argval("--terrain-hued=0.5", "--terrain-hue", &v));
    EXPECT_FALSE(argval("--terrain", "--terrain-hue", &v));
    EXPECT_EQ(v, 42.0f);   // untouched by every refusal
    // Leading blanks are skipped and the number ends at the "j", giving 3.5e1 = 35. That is far
    // above the hue's limit of 1, which shows that argval only reads and the clamping happens in
    // its caller.
    EXPECT_TRUE(argval("--terrain-hue=  3.5e1junk", "--terrain-hue", &v));
    EXPECT_EQ(v, 35.0f);
}

TEST_F(CommandLine, UnknownArgumentIsReportedWithUsageAndExitsWithError)
{
    const std::vector<std::vector<std::string>> cases = {
        {"--terrain-hue"},                 // no "=" at all
        {"--terrain-hue", "0.5"},          // value as a separate argument
        {"--terrain-hue 0.5"},
        {"--terrain-hue:0.5"},
        {"--fullscreen=1"},
        {"--Fullscreen"},
        {"--help=1"},
        {"-x"},
        {""},
        {"--max-arms=3", "--bogus", "--help"},  // help after it is never reached
    };
    for (const auto& args : cases) {
        // Works out which argument the message must name: the first one that is not a valid
        // --max-arms. For "--terrain-hue" followed by "0.5" that is the option name, and the scan
        // stops there, so "0.5" is never reported.
        std::string bad;
        for (const std::string& a : args)
            if (a.rfind("--max-arms=", 0) != 0) { bad = a; break; }
        SCOPED_TRACE("argument: '" + bad + "'");
        Parsed p = parse(args);
        EXPECT_EQ(p.outcome, ARGS_EXIT_ERROR);
        EXPECT_EQ(p.io.err, "unknown arg: " + bad + "\n");
        // The complaint goes to standard error while the usage text goes to standard output, even
        // though the run ends in an error.
        EXPECT_EQ(p.io.out, kUsage);
    }
}

// Screensaver hosts write their options in their own forms: the window id
// after "=" or as the next argument, with one dash or two, and -fps; every
// other option keeps its one form, and a window id option without a window
// id is refused.
TEST_F(CommandLine, ScreensaverHostsFormsAreTaken)
{
    struct Case { std::vector<std::string> args; bool host, graph; };
    // The hexadecimal and decimal ids in the first two rows are the same number: 0x600E22 is
    // 6295074. In the row with "42", the option uses up the argument after it and the scan goes on
    // with --max-arms.
    const Case taken[] = {
        {{"--root", "--window-id", "0x600E22"}, true, false},
        {{"-root", "-window-id", "6295074", "-fps"}, true, true},
        {{"--window-id=0x600E22", "--fps"}, true, true},
        {{"--window-id", "42", "--max-arms=3"}, true, false},
        {{"-fps"}, false, true},
    };
    for (const Case& c : taken) {
        SCOPED_TRACE(c.args[0] + " " + c.args.back());
        resetWorld();
        // Cleared by hand so that a true left by the previous case cannot pass for this one's
        // result.
        g_hostWindow = false;
        g_showFrameGraph = false;
        Parsed p = parse(c.args);
        EXPECT_EQ(p.outcome, ARGS_RUN) << p.io.err;
        EXPECT_EQ(g_hostWindow, c.host);
        // A window id is enough to turn on screensaver mode; none of these rows names a separate
        // option for it.
        EXPECT_EQ(g_screensaver, c.host);
        EXPECT_EQ(g_showFrameGraph, c.graph);
        EXPECT_FALSE(p.fullscreen) << "a host's window is never full screen";
    }
    g_hostWindow = false;
    g_showFrameGraph = false;

    // An id must be a number other than zero. "--fps" after --window-id is tried as the id and
    // fails, so the whole command line is refused.
    const std::vector<std::vector<std::string>> refused = {
        {"--window-id"}, {"--window-id", "0"}, {"-window-id", "0xzz"}, {"--window-id", "--fps"},
        {"-fps=1"}, {"-screensaver"}, {"-autopilot"},
    };
    for (const auto& args : refused) {
        SCOPED_TRACE(args[0]);
        Parsed p = parse(args);
        EXPECT_EQ(p.outcome, ARGS_EXIT_ERROR);
        // The message names the option and not the value that spoiled it: "-window-id 0xzz" is
        // reported as "-window-id".
        EXPECT_EQ(p.io.err, "unknown arg: " + args[0] + "\n");
    }
    g_hostWindow = false;
    g_showFrameGraph = false;
}

TEST_F(CommandLine, HelpPrintsUsageAndStopsTheScan)
{
    for (const char* help : {"--help", "-h"}) {
        SCOPED_TRACE(help);
        S = kDefaultSettings;
        // Whatever stands before the help option has already taken effect, so maxArms ends as 3;
        // the unknown argument and the 9 after it are not looked at.
        Parsed p = parse({"--max-arms=3", help, "--bogus", "--max-arms=9"});
        EXPECT_EQ(p.outcome, ARGS_EXIT_OK);
        EXPECT_EQ(p.io.out, kUsage);
        EXPECT_EQ(p.io.err, "");
        EXPECT_EQ(S.maxArms, 3);
    }
}

TEST_F(CommandLine, FullscreenRequestAndRepeatedOptions)
{
    Parsed none = parse({});
    EXPECT_EQ(none.outcome, ARGS_RUN);
    EXPECT_FALSE(none.fullscreen);

    Parsed p = parse({"--max-arms=3", "--fullscreen", "--terrain-hue=0.5", "--max-arms=8",
                      "--terrain-hue=0.25"});
    EXPECT_EQ(p.outcome, ARGS_RUN);
    EXPECT_TRUE(p.fullscreen);
    EXPECT_EQ(S.maxArms, 8);
    EXPECT_EQ(S.terrainHue, 0.25f);
}

// main takes the timedemo's arguments out before the command line proper is
// read: the rest keep their order, and a malformed one stays behind for the
// parse to reject.
TEST_F(CommandLine, TimedemoArgumentsAreTakenOutBeforeTheParse)
{
    struct Case {
        std::vector<std::string> args;
        bool requested;
        // -1 means the variable was left untouched, since the test sets it to -1 before each call.
        float seconds;
        std::vector<std::string> rest;
    };
    // A bare --timedemo means 30 seconds. "abc" and 0 are not accepted as lengths, so those
    // arguments stay in the list, and a valid one after them still counts.
    const Case cases[] = {
        {{}, false, -1.0f, {}},
        {{"--fullscreen", "--max-arms=3"}, false, -1.0f, {"--fullscreen", "--max-arms=3"}},
        {{"--timedemo"}, true, 30.0f, {}},
        {{"--max-arms=3", "--timedemo=5", "--fullscreen"}, true, 5.0f,
         {"--max-arms=3", "--fullscreen"}},
        {{"--timedemo=5", "--timedemo=2.5"}, true, 2.5f, {}},       // the last one counts
        {{"--timedemo=abc", "--help"}, false, -1.0f, {"--timedemo=abc", "--help"}},
        {{"--timedemo=0", "--timedemo=7"}, true, 7.0f, {"--timedemo=0"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> all = {"mirazhul"};
        all.insert(all.end(), c.args.begin(), c.args.end());
        std::vector<char*> argv;
        for (std::string& a : all) argv.push_back(&a[0]);
        argv.push_back(nullptr);
        int argc = (int)all.size();
        float seconds = -1.0f;
        EXPECT_EQ(timedemoTakeArgs(&argc, argv.data(), &seconds), c.requested);
        EXPECT_EQ(seconds, c.seconds);
        // Stops the test on a wrong count, because the loop below indexes argv by the expected
        // rest and could otherwise run past the end or into the null pointer.
        ASSERT_EQ(argc, (int)c.rest.size() + 1);
        EXPECT_STREQ(argv[0], "mirazhul");
        for (size_t i = 0; i < c.rest.size(); i++) EXPECT_EQ(argv[i + 1], c.rest[i]);
        // The terminating null has to move down with the arguments, so that the shortened array is
        // still a valid argv.
        EXPECT_EQ(argv[argc], nullptr);
    }
    Parsed bad = parse({"--timedemo=abc"});
    EXPECT_EQ(bad.outcome, ARGS_EXIT_ERROR);
    EXPECT_EQ(bad.io.err, "unknown arg: --timedemo=abc\n");
}

TEST_F(CommandLine, MinMaxPairsAreOrderedAfterwardsFileValuesIncluded)
{
    struct Case {
        const char* name;
        Settings before;                       // as the config file left them
        std::vector<std::string> args;
        float cMin, cMax, mMin, mMax;
    };
    Settings fileSwapped = kDefaultSettings;
    fileSwapped.cactusMinSize = 20.0f; fileSwapped.cactusMaxSize = 5.0f;
    fileSwapped.mountainMinH = 50.0f;  fileSwapped.mountainMaxH = 10.0f;
    // "file and option" shows why ordering waits until all options are read: the file holds 20 and
    // 5, the option makes the maximum 25, and 20 .. 25 needs no exchange. Ordering the file's
    // values first would have given 5 .. 25.
    const Case cases[] = {
        {"options", kDefaultSettings,
         {"--cactus-min-size=20", "--cactus-max-size=5",
          "--mountain-min-height=50", "--mountain-max-height=10"}, 5, 20, 10, 50},
        {"file values", fileSwapped, {}, 5, 20, 10, 50},
        {"file and option", fileSwapped, {"--cactus-max-size=25"}, 20, 25, 10, 50},
        {"one option past the default", kDefaultSettings, {"--cactus-min-size=15"}, 12, 15, 6, 26},
        {"equal values", kDefaultSettings, {"--cactus-min-size=12"}, 12, 12, 6, 26},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        S = c.before;
        EXPECT_EQ(parse(c.args).outcome, ARGS_RUN);
        EXPECT_EQ(S.cactusMinSize, c.cMin);
        EXPECT_EQ(S.cactusMaxSize, c.cMax);
        EXPECT_EQ(S.mountainMinH, c.mMin);
        EXPECT_EQ(S.mountainMaxH, c.mMax);
    }
}

// Thousands of arguments and a megabyte-long one are read like any others.
TEST_F(CommandLine, HugeCommandLinesAreReadInFull)
{
    std::vector<std::string> many;
    // The remainder keeps values within 0 .. 12, so no clamp interferes. The last one is 4999 % 13
    // = 7, so the 4 added next can only be the result if the very last argument was read.
    for (int i = 0; i < 5000; i++) many.push_back("--max-arms=" + std::to_string(i % 13));
    many.push_back("--max-arms=4");
    Parsed p = parse(many);
    EXPECT_EQ(p.outcome, ARGS_RUN);
    EXPECT_EQ(S.maxArms, 4);

    many.push_back("--bogus");
    p = parse(many);
    EXPECT_EQ(p.outcome, ARGS_EXIT_ERROR);
    EXPECT_EQ(p.io.err, "unknown arg: --bogus\n");

    const std::string mega(1 << 20, '9');
    // A million nines overflow to infinity and are clamped to 4, while a million decimals merely
    // add digits beyond what a float can hold.
    p = parse({"--mountain-freq=" + mega, "--terrain-hue=0." + std::string(1 << 20, '2')});
    EXPECT_EQ(p.outcome, ARGS_RUN);
    EXPECT_EQ(S.mountainFreq, 4.0f);
    EXPECT_FLOAT_EQ(S.terrainHue, 0.22222222f);

    p = parse({"--" + mega});
    EXPECT_EQ(p.outcome, ARGS_EXIT_ERROR);
    // The message must repeat the megabyte-long argument whole, which a fixed-size buffer would
    // cut.
    EXPECT_EQ(p.io.err, "unknown arg: --" + mega + "\n");
    EXPECT_EQ(p.io.out, kUsage);
}

TEST_F(CommandLine, UsageTextUsesTheInvocationName)
{
    Output o = captureOutput([] { usage("./build/mirazhul"); });
    // The first 15 characters are "usage: mirazhul"; they are swapped for the other name, and the
    // path in it is printed as given.
    EXPECT_EQ(o.out, "usage: ./build/mirazhul" + std::string(kUsage).substr(15));
    EXPECT_EQ(o.err, "");
}

TEST_F(CommandLine, StatusLineRewritesItselfInPlace)
{
    Output o = captureOutput(printSettings);
    EXPECT_EQ(o.out, kDefaultStatus);

    // The values are listed in the order of the fields of Settings, so a field inserted or moved
    // there shifts them.
    S = {0.9876f, 3.456f, 0.125f, 12.5f, 79.6f, 1.0f, 0.95f, 1.04f, 29.96f, 0.0f, 12};
    g_viewRadius = 960.0f;
    o = captureOutput(printSettings);
    // The numbers are picked for their rounding: 0.125 and 12.5 are exact ties and go to the even
    // digit, giving 0.12 and 12, while 79.6 becomes 80 and 29.96 becomes 30.0. The line starts
    // with a carriage return and has no newline, so the next one overwrites it; the trailing
    // blanks cover what is left of a slightly longer one.
    EXPECT_EQ(o.out, "\rterrainHue=0.988 mtnFreq=3.46 mtnRough=0.12 mtnH=12-80 cactusFreq=1.00 "
                     "sizeVar=0.95 size=1.0-30.0 cactusHue=0.000 maxArms=12 rDist=960   ");
}
