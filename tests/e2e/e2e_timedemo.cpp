// The scripted timed flight, run as a user would: it flies on its own,
// prints its statistics line after the shutdown newline and leaves the
// settings file alone.
#include <gtest/gtest.h>
#include <cctype>
#include <sstream>
#include <vector>
#include <sys/stat.h>
#include "e2e.h"

namespace {

// "12.34": milliseconds with two decimals.
bool isMillis(const std::string& v)
{
    size_t dot = v.find('.');
    if (dot == std::string::npos || dot == 0 || v.size() != dot + 3) return false;
    for (size_t i = 0; i < v.size(); i++)
        if (i != dot && !isdigit((unsigned char)v[i])) return false;
    return true;
}

bool isCount(const std::string& v)
{
    if (v.empty()) return false;
    for (char c : v)
        if (!isdigit((unsigned char)c)) return false;
    return true;
}

// Checks a line word by word against its form ("name=ms" a value in
// milliseconds, "name=#" a count, anything else the word itself); the
// values, in order, are returned through values.
bool lineHasItsForm(const std::string& line, const std::vector<const char*>& form,
                    std::vector<double>* values)
{
    std::istringstream in(line);
    std::string word;
    values->clear();
    for (const char* f : form) {
        if (!(in >> word)) return false;
        std::string expected = f;
        size_t eq = expected.find('=');
        if (eq == std::string::npos) {
            if (word != expected) return false;
            continue;
        }
        if (word.compare(0, eq + 1, expected, 0, eq + 1) != 0) return false;
        std::string value = word.substr(eq + 1);
        bool ok = expected.substr(eq + 1) == "ms" ? isMillis(value) : isCount(value);
        if (!ok) return false;
        values->push_back(std::stod(value));
    }
    return !(in >> word);
}

const std::vector<const char*> kStatistics = {
    "timedemo:", "frames=#", "wall", "p50=ms", "p99=ms", "max=ms", "work", "p50=ms", "p99=ms",
    "max=ms", "terrain", "n=#", "p50=ms", "max=ms", "cacti", "n=#", "p50=ms", "max=ms"};
const std::vector<const char*> kStartup = {"timedemo:", "start-up", "build=ms", "ground=ms",
                                           "cacti=ms", "first", "frame", "work=ms"};

}  // namespace

TEST(Timedemo, FliesTwoSecondsAndReportsFrameTimes)
{
    std::string home = makeTempDir();
    writeFile(home + "/.mirazhul.cfg", "maxArms 9\n");
    Program p = launchProgram({"--timedemo=2"}, home);
    ASSERT_EQ(waitForExit(p, 600), 0) << programErrors(p);

    std::string out = programOutput(p);
    // The start-up line and the statistics are the last two lines, after
    // the newline that ends the status line at shutdown.
    ASSERT_GE(out.size(), 2u);
    ASSERT_EQ(out.back(), '\n') << out;
    size_t start = out.rfind('\n', out.size() - 2);
    ASSERT_NE(start, std::string::npos);
    size_t startup = out.rfind('\n', start - 1);
    ASSERT_NE(startup, std::string::npos);
    std::string line = out.substr(start + 1, out.size() - start - 2);
    std::string startupLine = out.substr(startup + 1, start - startup - 1);
    // The status line printed at start ends with its newline, and the
    // shutdown newline follows it: an empty line before the two.
    ASSERT_EQ(out[startup - 1], '\n') << out;
    std::vector<double> stats, first;
    ASSERT_TRUE(lineHasItsForm(line, kStatistics, &stats)) << line;
    EXPECT_EQ(stats[0], 120);  // two seconds at the fixed 1/60 s step
    // The first ground and field are built before the flight: the start-up
    // line gives that build's time, and the first frame does not carry it.
    ASSERT_TRUE(lineHasItsForm(startupLine, kStartup, &first)) << startupLine;
    EXPECT_GT(first[2], 0.0) << startupLine;   // the field took time to build
    EXPECT_LT(first[3], 0.5 * first[0]) << startupLine << "\n" << line;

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
