// The program as the desktop sees it: --version answers without a display,
// as GNU programs do; the running window carries the WM_CLASS that its
// desktop entry names and the icon drawn for it, in both sizes.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "e2e.h"
#include "texts.h"

TEST(Desktop, VersionNeedsNoDisplayAndOnlyTheExactOptionCounts)
{
    struct Case { std::vector<std::string> args; int status; std::string out, err; };   // out: "" for the usage
    const std::string version = "mirazhul " MIRAZHUL_VERSION "\nMIT licence\n";
    const Case cases[] = {
        {{"--version"}, 0, version, ""},
        {{"--max-arms=3", "--version", "--bogus"}, 0, version, ""},   // ends the scan
        {{"--version=1"}, 1, "", "unknown arg: --version=1\n"},
        {{"--versionx"}, 1, "", "unknown arg: --versionx\n"},
        {{"--bogus", "--version"}, 1, "", "unknown arg: --bogus\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + (c.args.size() > 1 ? c.args[1] : ""));
        std::string home = makeTempDir();
        std::string out, err;
        EXPECT_EQ(runProgram(c.args, &out, &err, home), c.status);
        if (c.status == 0) EXPECT_EQ(out, c.out);
        else EXPECT_EQ(out.substr(out.find('\n') + 1), kUsageOptions);
        EXPECT_EQ(err, c.err);
        EXPECT_EQ(readFile(home + "/.mirazhul.cfg"), "");   // nothing saved
    }
}

TEST(Desktop, VersionAndHelpIntoAFullDeviceFailWithAReason)
{
    for (const char* option : {"--version", "--help"}) {
        SCOPED_TRACE(option);
        std::string home = makeTempDir();
        std::string out;
        int status = shellStatus("env -u DISPLAY HOME=" + home + " " + programPath() + " " + option +
                                 " >/dev/full 2>" + home + "/err", &out);
        EXPECT_EQ(status, 1);
        EXPECT_EQ(readFile(home + "/err"), "mirazhul: write error: No space left on device\n");
    }
}

TEST(Desktop, WindowHasTheDesktopEntrysClassAndTheIcon)
{
    Program p = startProgram();
    ASSERT_NE(p.window, 0ul);
    std::string id = std::to_string(p.window);

    std::string entry = readFile(MIRAZHUL_SOURCE_DIR "/data/" MIRAZHUL_DESKTOP_ID ".desktop");
    size_t at = entry.find("StartupWMClass=");
    ASSERT_NE(at, std::string::npos);
    std::string wmClass = entry.substr(at + 15, entry.find('\n', at) - at - 15);
    EXPECT_EQ(shell("xprop -id " + id + " WM_CLASS"),
              "WM_CLASS(STRING) = \"mirazhul\", \"" + wmClass + "\"\n");

    // _NET_WM_ICON: for each image its width, its height, then one
    // 0xAARRGGBB value per pixel, top row first.
    std::istringstream icon(shell("xprop -id " + id + " -notype 32c _NET_WM_ICON | cut -d= -f2 | tr -d ,"));
    // Read from the installed PNGs by another decoder than the program's.
    struct Expected { int size; std::string rgba; };
    for (int size : {16, 24, 32, 48, 64}) {
        std::string n = std::to_string(size);
        Expected e = {size, shell("convert " MIRAZHUL_SOURCE_DIR "/data/icons/hicolor/" + n + "x" + n +
                                  "/apps/" MIRAZHUL_DESKTOP_ID ".png -depth 8 rgba:-")};
        SCOPED_TRACE(e.size);
        ASSERT_EQ(e.rgba.size(), (size_t)(4 * size * size));
        unsigned long w = 0, h = 0;
        icon >> w >> h;
        ASSERT_EQ(w, (unsigned long)e.size);
        ASSERT_EQ(h, (unsigned long)e.size);
        int mismatches = 0;
        for (int i = 0; i < e.size * e.size; i++) {
            unsigned long argb = 0;
            icon >> argb;
            const unsigned char* px = (const unsigned char*)e.rgba.data() + 4 * i;
            unsigned long want = (unsigned long)px[3] << 24 | px[0] << 16 | px[1] << 8 | px[2];
            mismatches += argb != want;
        }
        EXPECT_EQ(mismatches, 0);
    }
    EXPECT_EQ(quitProgram(p), 0);
}
