// Saving through the real program in awkward places: a symlinked config, a
// home that is unset, empty, very long, too long or a plain file; and
// command lines of thousands of arguments or a very long one. Every run ends
// with status 0 or its documented error, and no settings are lost.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>
#include <sys/stat.h>
#include <unistd.h>

#include "e2e.h"
#include "texts.h"

namespace {

const char* const kBannerStart = "mirazhul -- wire-mesh mirazhul flythrough\n";

// kDefaultLines with maxArms 9, as a run with --max-arms=9 saves them.
std::string linesWithNineArms()
{
    std::string s = kDefaultLines;
    s.replace(s.find("maxArms 5"), 9, "maxArms 9");
    return s;
}

// Runs the program with a display, lets it show its window, ends it with
// Escape and returns its exit status.
int flyAndQuit(Program& p)
{
    if (!waitForWindow(p, 60)) return -2;
    if (!waitForOutput(p, "rDist=", 30)) return -3;
    pressKey(p, "Escape");
    return waitForExit(p, 30);
}

}  // namespace

TEST(Saves, SymlinkedConfigKeepsItsLink)
{
    std::string home = makeTempDir();
    ASSERT_EQ(mkdir((home + "/dotfiles").c_str(), 0755), 0);
    writeFile(home + "/dotfiles/mirazhul.cfg", "cactusHue 0.5\n");
    ASSERT_EQ(symlink("dotfiles/mirazhul.cfg", (home + "/.mirazhul.cfg").c_str()), 0);
    Program p = launchProgram({"--max-arms=9", "--cactus-hue=0.33"}, home);
    ASSERT_EQ(flyAndQuit(p), 0) << programErrors(p);
    EXPECT_EQ(programErrors(p), "");
    struct stat st;
    ASSERT_EQ(lstat((home + "/.mirazhul.cfg").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(readFile(home + "/dotfiles/mirazhul.cfg"), linesWithNineArms());
}

// Where HOME leads nowhere usable the run still ends with status 0; the
// save that cannot happen says so in one line on standard error.
TEST(Saves, HostileHomesEndCleanly)
{
    std::string base = makeTempDir();
    std::string deep = base;
    while (deep.size() < 700) {                       // beyond a 512-byte path buffer
        deep += "/" + std::string(60, 'd');
        ASSERT_EQ(mkdir(deep.c_str(), 0755), 0);
    }
    std::string tooLong = base;
    while (tooLong.size() < 5000) tooLong += "/" + std::string(200, 'l');
    std::string file = base + "/plainfile";
    writeFile(file, "maxArms 3\n");
    std::string controls = base + "/line\nbreak\tand\x1b" "escape";
    writeFile(controls, "maxArms 3\n");

    struct Case {
        const char* name;
        std::vector<std::string> env;
        std::string savedAt;        // relative to the working directory, or absolute
        std::string err;
    };
    const Case cases[] = {
        {"HOME unset", {"HOME"}, "mirazhul.cfg", ""},
        {"HOME empty", {"HOME="}, "mirazhul.cfg", ""},
        {"HOME longer than 512 bytes", {"HOME=" + deep}, deep + "/.mirazhul.cfg", ""},
        {"HOME longer than any path", {"HOME=" + tooLong}, "",
         "settings could not be saved to " + tooLong + "/.mirazhul.cfg: " + strerror(ENAMETOOLONG) + "\n"},
        {"HOME a plain file", {"HOME=" + file}, "",
         "settings could not be saved to " + file + "/.mirazhul.cfg: " + strerror(ENOTDIR) + "\n"},
        {"HOME with control characters, a plain file", {"HOME=" + controls}, "",
         "settings could not be saved to " + base + "/line\\nbreak\\tand\\x1bescape/.mirazhul.cfg: " +
             strerror(ENOTDIR) + "\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Program p = launchProgram({"--max-arms=9"}, "", true, c.env);  // its working directory is p.home
        ASSERT_EQ(flyAndQuit(p), 0) << programErrors(p);
        EXPECT_EQ(programErrors(p), c.err);
        EXPECT_EQ(programOutput(p).rfind(kBannerStart, 0), 0u);
        if (!c.savedAt.empty()) {
            std::string at = c.savedAt[0] == '/' ? c.savedAt : p.home + "/" + c.savedAt;
            EXPECT_EQ(readFile(at), linesWithNineArms());
        }
    }
    EXPECT_EQ(readFile(file), "maxArms 3\n");
}

// A config the user has made read-only outlives the run unchanged, even
// when root runs it; the one line at exit says why nothing was saved.
TEST(Saves, ReadOnlyConfigIsKept)
{
    std::string home = makeTempDir();
    const std::string cfg = home + "/.mirazhul.cfg";
    writeFile(cfg, "cactusHue 0.5\n");
    ASSERT_EQ(chmod(cfg.c_str(), 0444), 0);
    Program p = launchProgram({"--max-arms=9"}, home);
    ASSERT_EQ(flyAndQuit(p), 0) << programErrors(p);
    EXPECT_EQ(programErrors(p), "settings could not be saved to " + cfg + ": it is read-only, so it is left as it is\n");
    EXPECT_EQ(readFile(cfg), "cactusHue 0.5\n");
}

// Thousands of arguments are all read; an argument as long as the system
// lets a program receive (128 KiB a string on Linux) is echoed in full.
TEST(Saves, HugeCommandLinesHaveTheirDocumentedOutcome)
{
    std::vector<std::string> many;
    for (int i = 0; i < 5000; i++) many.push_back("--cactus-hue=0." + std::to_string(i));
    std::string out, err;
    std::vector<std::string> help = many;
    help.push_back("--help");
    EXPECT_EQ(runProgram(help, &out, &err), 0);
    EXPECT_EQ(out.rfind("usage: ", 0), 0u);
    EXPECT_EQ(err, "");

    std::vector<std::string> bad = many;
    bad.push_back("--bogus");
    EXPECT_EQ(runProgram(bad, &out, &err), 1);
    EXPECT_EQ(err, "unknown arg: --bogus\n");

    const std::string longArg = "--" + std::string(120000, 'z');
    EXPECT_EQ(runProgram({longArg}, &out, &err), 1);
    EXPECT_EQ(err, "unknown arg: " + longArg + "\n");
    EXPECT_EQ(out.rfind("usage: ", 0), 0u);
}
