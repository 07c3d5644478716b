// The Debian package as scripts/package.sh builds it: lintian finds no
// error and no warning in it, its control fields are the project's, and it
// lays the install tree under /usr with the program in /usr/games, a
// stripped binary, the compressed manual page, the copyright file, the
// changelog and the README the manual page points to.
#include <gtest/gtest.h>

#include <string>

#include "e2e.h"

namespace {

const std::string kBuild = std::string(MIRAZHUL_BUILD_DIR) + "/package-check";
// The star stands for the part of the file name after the version and is left for the shell to
// expand, so commands must use this path unquoted.
const std::string kDeb = kBuild + "/mirazhul_" MIRAZHUL_VERSION "_" + "*.deb";

class Package : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, so all three tests inspect the same built
    // package.
    static void SetUpTestSuite()
    {
        std::string out;
        // Error output is merged into the captured text, so a failed build prints its reason.
        built = shellStatus(MIRAZHUL_SOURCE_DIR "/scripts/package.sh " + kBuild + " 2>&1", &out) == 0;
        if (!built) printf("%s", out.c_str());
    }
    // A fatal failure here keeps the test body from running without a package.
    void SetUp() override { ASSERT_TRUE(built) << "scripts/package.sh failed"; }
    static bool built;
};
bool Package::built = false;

}  // namespace

TEST_F(Package, LintianFindsNoErrorAndNoWarning)
{
    std::string out;
    // The exit status is ignored; the verdict comes from the printed findings alone.
    shellStatus("lintian --no-cfg " + kDeb + " 2>/dev/null", &out);
    out = "\n" + out;   // every finding starts a line
    EXPECT_EQ(out.find("\nE: "), std::string::npos) << out;
    EXPECT_EQ(out.find("\nW: "), std::string::npos) << out;
}

TEST_F(Package, ControlFieldsAreTheProjectsAndDependenciesComeFromTheBinary)
{
    struct Field { const char* name; std::string value; };
    const Field fields[] = {
        {"Package", "mirazhul"},
        {"Version", MIRAZHUL_VERSION},
        {"Section", "games"},
        {"Maintainer", "mirazhul maintainers <maintainers@mirazhul.invalid>"},
    };
    // Asked for a single field, dpkg-deb prints the bare value and a newline, without the field's
    // name.
    for (const Field& f : fields)
        EXPECT_EQ(shell("dpkg-deb -f " + kDeb + " " + f.name), f.value + "\n") << f.name;
    std::string depends = shell("dpkg-deb -f " + kDeb + " Depends");
    // Substrings are enough, since an entry may carry a version bound, as in "libc6 (>= 2.34)".
    for (const char* lib : {"libglfw3", "libgl1", "libc6", "libstdc++6"})
        EXPECT_NE(depends.find(lib), std::string::npos) << depends;
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    std::string description = shell("dpkg-deb -f " + kDeb + " Description");
    EXPECT_EQ(description.rfind("flythrough over an endless wire-mesh desert\n ", 0), 0u)
        << description;   // a short description, then the extended one
}

TEST_F(Package, HoldsTheInstallTreeUnderUsrWithTheProgramInGames)
{
    std::string list = shell("dpkg-deb -c " + kDeb + " | awk '{print $6}' | grep -v '/$' | sort");
    const std::string id = MIRAZHUL_DESKTOP_ID;
    const std::string expected =
        "./usr/games/mirazhul\n"
        "./usr/libexec/xscreensaver/mirazhul\n"
        "./usr/share/applications/" + id + ".desktop\n"
        "./usr/share/doc/mirazhul/README.md.gz\n"
        "./usr/share/doc/mirazhul/changelog.gz\n"
        "./usr/share/doc/mirazhul/copyright\n"
        "./usr/share/icons/hicolor/128x128/apps/" + id + ".png\n"
        "./usr/share/icons/hicolor/16x16/apps/" + id + ".png\n"
        "./usr/share/icons/hicolor/24x24/apps/" + id + ".png\n"
        "./usr/share/icons/hicolor/256x256/apps/" + id + ".png\n"
        "./usr/share/icons/hicolor/32x32/apps/" + id + ".png\n"
        "./usr/share/icons/hicolor/48x48/apps/" + id + ".png\n"
        "./usr/share/icons/hicolor/64x64/apps/" + id + ".png\n"
        "./usr/share/icons/hicolor/scalable/apps/" + id + ".svg\n"
        "./usr/share/man/man6/mirazhul.6.gz\n"
        "./usr/share/metainfo/" + id + ".metainfo.xml\n"
        "./usr/share/xscreensaver/config/mirazhul.xml\n";
    EXPECT_EQ(list, expected);
    // Every file the manual page names under /usr is in the package.
    std::string named = shell("grep -o '/usr/[^ ]*' " MIRAZHUL_SOURCE_DIR "/data/mirazhul.6 | sed 's/[.,]*$//'");
    EXPECT_NE(named.find("/usr/share/doc/mirazhul/README.md.gz\n"), std::string::npos) << named;
    for (size_t at = 0, end; (end = named.find('\n', at)) != std::string::npos; at = end + 1)
        EXPECT_NE(list.find("." + named.substr(at, end - at) + "\n"), std::string::npos)
            << named.substr(at, end - at);

    std::string root = makeTempDir();
    shell("dpkg-deb -x " + kDeb + " " + root);
    EXPECT_NE(shell("file " + root + "/usr/games/mirazhul").find(", stripped"), std::string::npos);
    EXPECT_EQ(shell("readlink " + root + "/usr/libexec/xscreensaver/mirazhul"), "../../games/mirazhul\n")
        << "xscreensaver finds the program among its hacks";
    EXPECT_NE(shell("zcat " + root + "/usr/share/doc/mirazhul/changelog.gz | head -n 1")
                  .find("mirazhul (" MIRAZHUL_VERSION ")"), std::string::npos);
    EXPECT_TRUE(shell("zcat " + root + "/usr/share/doc/mirazhul/README.md.gz") ==
                readFile(MIRAZHUL_SOURCE_DIR "/README.md")) << "the README, whole";
    EXPECT_EQ(shell("head -n 1 " + root + "/usr/share/doc/mirazhul/copyright"),
              "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n");
    shell("rm -rf " + root);
}

// Built again from the same source in a directory outside the source tree,
// at another time, the package is the same bytes: its times are the
// changelog's and no build path reaches the binary.
TEST_F(Package, BuiltAgainElsewhereIsTheSameBytes)
{
    std::string elsewhere = makeTempDir() + "/package";
    std::string out;
    ASSERT_EQ(shellStatus(MIRAZHUL_SOURCE_DIR "/scripts/package.sh " + elsewhere + " 2>&1", &out), 0)
        << out;
    EXPECT_EQ(shellStatus("cmp " + kDeb + " " + elsewhere + "/mirazhul_*.deb 2>&1", &out), 0) << out;
    shell("rm -rf " + elsewhere);
}

// Built from a copy of the source without git (an unpacked tarball), the
// package is the same bytes as from the git checkout: the same date is
// taken in both.
TEST_F(Package, BuiltWithoutGitIsTheSameBytes)
{
    std::string copy = makeTempDir() + "/source";
    std::string out;
    // The source as an unpacked tarball holds it: no .git, no build trees
    // (a machine without git has only those to leave out too).
    ASSERT_EQ(shellStatus("mkdir " + copy + " && cd " MIRAZHUL_SOURCE_DIR " && "
                          "tar --exclude=./.git --exclude=./build -cf - . | tar -xf - -C " + copy + " 2>&1", &out), 0)
        << out;
    ASSERT_NE(shellStatus("git -C " + copy + " rev-parse 2>/dev/null", &out), 0) << "the copy is in a git checkout";
    ASSERT_EQ(shellStatus(copy + "/scripts/package.sh " + copy + "/build/package 2>&1", &out), 0) << out;
    EXPECT_EQ(shellStatus("cmp " + kDeb + " " + copy + "/build/package/mirazhul_*.deb 2>&1", &out), 0) << out;
    shell("rm -rf " + copy);
}
