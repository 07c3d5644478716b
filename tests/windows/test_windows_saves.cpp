// The settings file where Windows does things its own way: it lives in the
// user's application data folder; a file another program holds open, or one marked
// read-only, is left whole with a line that says why; and paths with letters
// beyond ASCII work from the folder down to the file.
//
// These tests save to the real settings file of the user running them: the
// fixture keeps its bytes and puts them back afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <cwctype>
#include <string>
#include <windows.h>

#include "app/config.h"
#include "capture.h"
#include "e2e.h"
#include "state/settings.h"
#include "system/files.h"
#include "system/publish.h"
#include "system/replace.h"
#include "world.h"

namespace {

std::wstring wide(const std::string& utf8)
{
    int n = MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, nullptr, 0);
    std::wstring w((size_t)n, L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, &w[0], n);
    w.resize((size_t)n - 1);
    return w;
}

// The whole of a file read through Windows' own calls (so that a UTF-8 path
// is taken as one); "" when it cannot be opened.
std::string readWide(const std::string& path)
{
    HANDLE h = CreateFileW(wide(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                           OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) return "";
    std::string text;
    char buf[4096];
    DWORD n = 0;
    while (ReadFile(h, buf, sizeof buf, &n, nullptr) && n > 0) text.append(buf, n);
    CloseHandle(h);
    return text;
}

void writeWide(const std::string& path, const std::string& text)
{
    HANDLE h = CreateFileW(wide(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    DWORD n = 0;
    WriteFile(h, text.data(), (DWORD)text.size(), &n, nullptr);
    CloseHandle(h);
}

// What a save's temporary files are named before their letters or digits.
const char kTempPrefix[] = ".mirazhul.cfg.";

// The names in the folder of path that a save's temporary file would have.
std::vector<std::string> tempsBeside(const std::string& path)
{
    std::vector<std::string> names, temps;
    listDirectory(directoryOf(path).c_str(), &names);
    for (const std::string& n : names)
        if (n.compare(0, strlen(kTempPrefix), kTempPrefix) == 0) temps.push_back(n);
    return temps;
}

const char kOldText[] = "mountainMaxH 21.00000\n";

class WindowsSaves : public ::testing::Test {
protected:
    std::string cfg;
    std::string kept;      // the user's own file, put back at the end
    bool        hadOne = false;

    void SetUp() override
    {
        resetWorld();
        cfg = configPath();
        DWORD attributes = GetFileAttributesW(wide(cfg).c_str());
        hadOne = attributes != INVALID_FILE_ATTRIBUTES;
        if (hadOne) {
            SetFileAttributesW(wide(cfg).c_str(), attributes & ~FILE_ATTRIBUTE_READONLY);
            kept = readWide(cfg);
        }
    }
    void TearDown() override
    {
        SetFileAttributesW(wide(cfg).c_str(), FILE_ATTRIBUTE_NORMAL);
        if (hadOne) writeWide(cfg, kept);
        else DeleteFileW(wide(cfg).c_str());
        resetWorld();
    }
};

TEST_F(WindowsSaves, SettingsFileIsInTheApplicationDataFolderAndComesBack)
{
    // Windows names the roaming application data folder to every program
    // in APPDATA too.
    const char* appData = getenv("APPDATA");
    ASSERT_NE(appData, nullptr);
    std::wstring expected = wide(std::string(appData) + "\\mirazhul\\mirazhul.cfg"), got = wide(cfg);
    for (std::wstring* s : {&expected, &got})
        std::transform(s->begin(), s->end(), s->begin(),
                       [](wchar_t c) { return c == L'/' ? L'\\' : (wchar_t)std::towlower(c); });
    EXPECT_EQ(got, expected);

    S.mountainMaxH = 31.0f;
    g_viewRadius = 96.0f;
    ASSERT_TRUE(saveConfig());
    EXPECT_NE(readWide(cfg).find("mountainMaxH 31.00000\n"), std::string::npos);
    resetWorld();
    loadConfig();
    EXPECT_EQ(S.mountainMaxH, 31.0f);
    EXPECT_EQ(g_viewRadius, 96.0f);
    EXPECT_TRUE(tempsBeside(cfg).empty());
}

// A settings file of an older version, the dotfile in the profile folder,
// is moved to the application data folder at the first start; while
// another program holds it so that it cannot move, it is read and written
// where it is.
TEST_F(WindowsSaves, ProfileDotfileIsMovedOnceOrUsedWhereItIsWhenItCannotMove)
{
    const std::string old = std::string(getenv("USERPROFILE")) + "\\.mirazhul.cfg";
    DeleteFileW(wide(cfg).c_str());
    writeWide(old, kOldText);
    EXPECT_EQ(std::string(configPath()), cfg);
    EXPECT_EQ(readWide(cfg), kOldText);
    EXPECT_EQ(GetFileAttributesW(wide(old).c_str()), INVALID_FILE_ATTRIBUTES) << "the old file is still there";

    DeleteFileW(wide(cfg).c_str());
    writeWide(old, kOldText);
    HANDLE holder = CreateFileW(wide(old).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    EXPECT_EQ(std::string(configPath()), old);
    loadConfig();
    EXPECT_EQ(S.mountainMaxH, 21.0f);
    EXPECT_EQ(readWide(cfg), "") << "a copy was left in the application data folder";
    CloseHandle(holder);
    DeleteFileW(wide(old).c_str());
}

TEST_F(WindowsSaves, FileHeldOpenByAnotherProgramIsLeftWholeAndTheLineSaysWhy)
{
    // Windows refuses to replace a file while a program holds it open
    // without sharing it, where Linux would not ask. Whichever step refuses
    // (the open for writing or the move over it), the old text stays.
    struct Case { const char* holder; DWORD share; };
    const Case cases[] = {
        {"reading it, sharing only reading", FILE_SHARE_READ},
        {"sharing reading and writing but not its removal", FILE_SHARE_READ | FILE_SHARE_WRITE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.holder);
        writeWide(cfg, kOldText);
        HANDLE holder = CreateFileW(wide(cfg).c_str(), GENERIC_READ, c.share, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(holder, INVALID_HANDLE_VALUE);
        S.mountainMaxH = 29.0f;
        bool saved = true;
        Output io = captureOutput([&] { saved = saveConfig(); });
        CloseHandle(holder);
        EXPECT_FALSE(saved);
        EXPECT_EQ(io.err, "settings could not be saved to " + cfg + ": another program has it open\n");
        EXPECT_EQ(readWide(cfg), kOldText);
        EXPECT_TRUE(tempsBeside(cfg).empty());
    }
}

TEST_F(WindowsSaves, FileHeldOpenUnsharedAtStartIsNotReplacedAtExit)
{
    // What this run could not read it must not overwrite with its own
    // settings, even when the other program has let go by the exit.
    writeWide(cfg, kOldText);
    HANDLE holder = CreateFileW(wide(cfg).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    loadConfig();
    CloseHandle(holder);
    EXPECT_EQ(S.mountainMaxH, kDefaultSettings.mountainMaxH);
    bool saved = true;
    Output io = captureOutput([&] { saved = saveConfig(); });
    EXPECT_FALSE(saved);
    EXPECT_NE(io.err.find("could not be read"), std::string::npos) << io.err;
    EXPECT_EQ(readWide(cfg), kOldText);
}

TEST_F(WindowsSaves, ReadOnlyFileIsLeftAlone)
{
    writeWide(cfg, kOldText);
    ASSERT_TRUE(SetFileAttributesW(wide(cfg).c_str(), FILE_ATTRIBUTE_READONLY));
    S.mountainMaxH = 29.0f;
    bool saved = true;
    Output io = captureOutput([&] { saved = saveConfig(); });
    EXPECT_FALSE(saved);
    EXPECT_EQ(io.err, "settings could not be saved to " + cfg + ": it is read-only, so it is left as it is\n");
    EXPECT_EQ(readWide(cfg), kOldText);
    EXPECT_TRUE(GetFileAttributesW(wide(cfg).c_str()) & FILE_ATTRIBUTE_READONLY);
}

TEST(WindowsPaths, LettersBeyondAsciiWorkFromTheFolderDownToTheFile)
{
    // A folder named in German and Japanese, as a user's own might be.
    const std::string dir = makeTempDir() + "/W\xc3\xbcste \xe7\xa0\x82\xe6\xbc\xa0";
    ASSERT_EQ(makeDirectory(dir.c_str()), 0);
    EXPECT_EQ(directoryWritable(dir.c_str()), 0);
    const std::string target = dir + "/.mirazhul.cfg";
    bool noTemp = true;
    ASSERT_EQ(replaceThroughTemp(target, "cactusHue 0.50000\n", kTempPrefix, false, &noTemp), 0);
    EXPECT_EQ(fileFacts(target).kind, FILE_REGULAR);
    ASSERT_EQ(replaceThroughTemp(target, "cactusHue 0.25000\n", kTempPrefix, true, &noTemp), 0);
    EXPECT_EQ(readWide(target), "cactusHue 0.25000\n");
    bool refused = true;
    FILE* f = openRegularFile(target.c_str(), &refused);
    ASSERT_NE(f, nullptr);
    char line[64] = {};
    EXPECT_NE(fgets(line, sizeof line, f), nullptr);
    fclose(f);
    EXPECT_STREQ(line, "cactusHue 0.25000\n");
    EXPECT_EQ(rewriteInPlace(target, "cactusHue 0.5\n"), 0);
    // Shorter than the old text: padded with blanks to its length.
    EXPECT_EQ(readWide(target), "cactusHue 0.5\n   \n");

    // A picture beside it: its final name is given once and never replaced.
    const std::string picture = dir + "/B\xc3\xbc" "d.png";
    for (int attempt = 0; attempt < 2; attempt++) {
        std::string tmp = dir + "/.B\xc3\xbc" "d.png.XXXXXX";
        FILE* out = createTemporary(&tmp);
        ASSERT_NE(out, nullptr);
        fputs(attempt == 0 ? "first" : "second", out);
        fclose(out);
        EXPECT_EQ(publishWithoutReplacing(tmp, picture), attempt == 0 ? 0 : EEXIST);
        removeFile(tmp);
    }
    EXPECT_EQ(readWide(picture), "first");
    std::vector<std::string> names;
    ASSERT_EQ(listDirectory(dir.c_str(), &names), 0);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{".", "..", ".mirazhul.cfg", "B\xc3\xbc" "d.png"}));
}

}  // namespace
