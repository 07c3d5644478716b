// ./play, the one command that builds the program and starts it: with no
// display it says it needs one, but --version and --help, which need none,
// go straight to the program wherever it is run.
#include <gtest/gtest.h>

#include <string>

#include "e2e.h"

TEST(Play, VersionAndHelpNeedNoDisplay)
{
    const std::string play = "env -u DISPLAY -u WAYLAND_DISPLAY " MIRAZHUL_SOURCE_DIR "/play";
    struct Case { std::string args; int status; std::string start; } cases[] = {
        {"--version", 0, "mirazhul " MIRAZHUL_VERSION "\nMIT licence\n"},
        {"--help", 0, "usage: "},
        {"--fullscreen --help", 0, "usage: "},
        {"-h", 0, "usage: "},
        {"", 1, "mirazhul needs a graphical display"},
    };
    for (const Case& c : cases) {
        std::string out;
        EXPECT_EQ(shellStatus(play + " " + c.args + " 2>&1", &out), c.status) << c.args << "\n" << out;
        EXPECT_EQ(out.rfind(c.start, 0), 0u) << c.args << "\n" << out;
    }
}
