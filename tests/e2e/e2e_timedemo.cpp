// The scripted timed flight, run as a user would: it flies on its own,
// prints its statistics line after the shutdown newline and leaves the
// settings file alone.
#include <gtest/gtest.h>
#include <regex>
#include <sys/stat.h>
#include "e2e.h"

TEST(Timedemo, FliesTwoSecondsAndReportsFrameTimes)
{
    std::string home = makeTempDir();
    writeFile(home + "/.mirazhul.cfg", "maxArms 9\n");
    Program p = launchProgram({"--timedemo=2"}, home);
    ASSERT_EQ(waitForExit(p, 600), 0) << programErrors(p);

    std::string out = programOutput(p);
    std::string num = "[0-9]+\\.[0-9]{2}";
    std::regex line("\ntimedemo: frames=([0-9]+) wall p50=" + num + " p99=" + num + " max=" + num +
                    " work p50=" + num + " p99=" + num + " max=" + num + " terrain n=[0-9]+ p50=" +
                    num + " max=" + num + " cacti n=[0-9]+ p50=" + num + " max=" + num + "\n$");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(out, m, line)) << out;
    EXPECT_EQ(std::stoi(m[1]), 120);  // two seconds at the fixed 1/60 s step

    // The file was neither read (the status line shows the default arm count)
    // nor written.
    EXPECT_NE(out.find("maxArms=5 "), std::string::npos);
    EXPECT_EQ(readFile(home + "/.mirazhul.cfg"), "maxArms 9\n");
}

TEST(Timedemo, RejectsALengthThatIsNotAPositiveNumber)
{
    for (const char* arg : {"--timedemo=", "--timedemo=abc", "--timedemo=-3", "--timedemo=0"}) {
        std::string out, err;
        EXPECT_EQ(runProgram({arg}, &out, &err), 1) << arg;
        EXPECT_EQ(err, std::string("unknown arg: ") + arg + "\n");
    }
}
