// Installing: the tree that cmake --install lays out under a prefix, the
// icon that the world code draws (the committed one must be today's), and
// the desktop entry and AppStream metadata as their validators and a dock
// read them.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "app/icon.h"
#include "e2e.h"

namespace {

const std::string kSource = MIRAZHUL_SOURCE_DIR;
const std::string kId = MIRAZHUL_DESKTOP_ID;

// Every file under dir, as paths relative to it.
std::set<std::string> filesUnder(const std::string& dir)
{
    std::set<std::string> files;
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir))
        if (!e.is_directory()) files.insert(std::filesystem::relative(e.path(), dir).string());
    return files;
}

// The value of key in a desktop entry's text ("" when it has none).
std::string desktopValue(const std::string& entry, const std::string& key)
{
    size_t at = entry.find("\n" + key + "=");
    if (at == std::string::npos) return "";
    at += key.size() + 2;
    return entry.substr(at, entry.find('\n', at) - at);
}

}  // namespace

TEST(Install, PrefixGetsExactlyTheProgramItsDesktopFilesIconsAndManualPage)
{
    std::string prefix = makeTempDir();
    std::string out;
    ASSERT_EQ(shellStatus(std::string(MIRAZHUL_CMAKE) + " --install " MIRAZHUL_BUILD_DIR
                          " --prefix " + prefix + " 2>&1", &out), 0) << out;
    const std::set<std::string> expected = {
        "bin/mirazhul",
        "share/applications/" + kId + ".desktop",
        "share/metainfo/" + kId + ".metainfo.xml",
        "share/icons/hicolor/scalable/apps/" + kId + ".svg",
        "share/icons/hicolor/16x16/apps/" + kId + ".png",
        "share/icons/hicolor/24x24/apps/" + kId + ".png",
        "share/icons/hicolor/32x32/apps/" + kId + ".png",
        "share/icons/hicolor/48x48/apps/" + kId + ".png",
        "share/icons/hicolor/64x64/apps/" + kId + ".png",
        "share/icons/hicolor/128x128/apps/" + kId + ".png",
        "share/icons/hicolor/256x256/apps/" + kId + ".png",
        "share/man/man6/mirazhul.6",
        "share/xscreensaver/config/mirazhul.xml",
    };
    EXPECT_EQ(filesUnder(prefix), expected);

    // The installed program runs from there, with no display.
    EXPECT_EQ(shellStatus("env -u DISPLAY " + prefix + "/bin/mirazhul --version", &out), 0);
    EXPECT_EQ(out, "mirazhul " MIRAZHUL_VERSION "\nMIT licence\n");

    // The PNGs are the sizes their folders name.
    for (int n : {16, 24, 32, 48, 64, 128, 256}) {
        std::string png = prefix + "/share/icons/hicolor/" + std::to_string(n) + "x" +
                          std::to_string(n) + "/apps/" + kId + ".png";
        EXPECT_NE(shell("file " + png).find(std::to_string(n) + " x " + std::to_string(n)),
                  std::string::npos) << png;
    }
    std::filesystem::remove_all(prefix);
}

TEST(Install, CommittedIconIsWhatTheWorldCodeDrawsToday)
{
    std::string drawn;
    ASSERT_EQ(shellStatus(MIRAZHUL_MAKE_ICON, &drawn), 0);
    EXPECT_EQ(drawn.rfind("<svg ", 0), 0u);
    EXPECT_NE(drawn.find("<line "), std::string::npos);
    std::string committed = readFile(kSource + "/data/icons/hicolor/scalable/apps/" + kId + ".svg");
    EXPECT_TRUE(drawn == committed)
        << "the icon no longer matches the world: run scripts/make-icons.sh and commit the result";
}

TEST(Install, DesktopEntryIsValidAndNamesTheProgramItsIconAndWindowClass)
{
    std::string path = kSource + "/data/" + kId + ".desktop";
    std::string out;
    EXPECT_EQ(shellStatus("desktop-file-validate " + path + " 2>&1", &out), 0);
    EXPECT_EQ(out, "");

    std::string entry = "\n" + readFile(path);
    EXPECT_EQ(desktopValue(entry, "Version"), "1.4");
    EXPECT_EQ(desktopValue(entry, "Type"), "Application");
    EXPECT_EQ(desktopValue(entry, "Exec"), "mirazhul");
    EXPECT_EQ(desktopValue(entry, "Icon"), kId);
    EXPECT_EQ(desktopValue(entry, "Terminal"), "false");
    EXPECT_EQ(desktopValue(entry, "Categories"), "Game;Simulation;");
    EXPECT_EQ(desktopValue(entry, "StartupWMClass"), kWindowClass);
    for (const char* key : {"Name", "GenericName", "Comment"})
        EXPECT_NE(desktopValue(entry, key), "") << key;
}

TEST(Install, AppStreamMetadataValidatesAndMatchesThisRelease)
{
    std::string path = kSource + "/data/" + kId + ".metainfo.xml";
    std::string out;
    EXPECT_EQ(shellStatus("appstreamcli validate --no-net --no-color " + path + " 2>&1", &out), 0)
        << out;
    out = "\n" + out;   // every finding starts a line
    EXPECT_EQ(out.find("\nE: "), std::string::npos) << out;
    EXPECT_EQ(out.find("\nW: "), std::string::npos) << out;
    EXPECT_NE(out.find("Validation was successful"), std::string::npos) << out;

    std::string xml = readFile(path);
    EXPECT_NE(xml.find("<id>" + kId + "</id>"), std::string::npos);
    EXPECT_NE(xml.find("<launchable type=\"desktop-id\">" + kId + ".desktop</launchable>"),
              std::string::npos);
    EXPECT_NE(xml.find("<release version=\"" MIRAZHUL_VERSION "\""), std::string::npos);
    EXPECT_NE(xml.find("<project_license>MIT</project_license>"), std::string::npos);
}

// xscreensaver's settings turn each of the description's controls into an
// option (a slider's "%" becomes its value): the program takes every one of
// them at either end of its range, and the hack runs with --root.
TEST(Install, ScreensaverDescriptionOffersOnlyOptionsTheProgramTakes)
{
    std::string xml = readFile(kSource + "/data/xscreensaver/mirazhul.xml");
    ASSERT_NE(xml.find("<screensaver name=\"mirazhul\""), std::string::npos);
    ASSERT_NE(xml.find("<command arg=\"--root\"/>"), std::string::npos);
    int controls = 0;
    for (const char* attr : {" arg=\"", " arg-set=\""}) {
        for (size_t at = xml.find(attr); at != std::string::npos; at = xml.find(attr, at + 1)) {
            size_t start = at + strlen(attr);
            std::string arg = xml.substr(start, xml.find('"', start) - start);
            if (arg == "--root") continue;
            controls++;
            // The slider's ends, read from its own low= and high=.
            size_t tagEnd = xml.find("/>", at);
            std::vector<std::string> values = {""};
            size_t pct = arg.find('%');
            if (pct != std::string::npos) {
                values.clear();
                for (const char* bound : {"low=\"", "high=\""}) {
                    size_t b = xml.find(bound, at);
                    ASSERT_LT(b, tagEnd) << arg;
                    b += strlen(bound);
                    values.push_back(xml.substr(b, xml.find('"', b) - b));
                }
            }
            for (const std::string& v : values) {
                std::string option = arg;
                if (pct != std::string::npos) option.replace(pct, 1, v);
                std::string out;
                EXPECT_EQ(shellStatus("env -u DISPLAY " + programBinary() + " '" + option +
                                      "' --root --help >/dev/null 2>&1", &out), 0)
                    << option << " is an option the program takes";
            }
        }
    }
    EXPECT_EQ(controls, 4) << "render distance, cactus density, bombs, frame rate";
}
