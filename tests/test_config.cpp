// The config file: where it lives, how it is read (whitespace, malformed
// pairs, long words, values the program cannot live with), how it is written
// back (the twelve lines, atomic replacement, symlinks, permissions), and
// what happens with hostile files and homes: nothing crashes or hangs, and
// no save ever leaves a broken or half-written file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cctype>
#include <cstring>
#include <ctime>
#include <functional>
#include <random>
#include <string>
#include <vector>
#include <dirent.h>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/config.h"
#include "state/settings.h"
#include "capture.h"
#include "e2e.h"
#include "texts.h"
#include "world.h"

namespace {

// Runs body in a child process as an ordinary user (nobody, when the tests
// run as root, who could read and write anything) and returns its result,
// or -1 when the child did not exit normally.
int asOrdinaryUser(const std::function<int()>& body)
{
    fflush(stdout);
    fflush(stderr);
    pid_t pid = fork();
    if (pid == 0) {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(99);
        _exit(body());
    }
    int st = 0;
    waitpid(pid, &st, 0);
    return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
}

// Whether that ordinary user can reach dir at all: a test root whose parent
// directories are closed to others (as in some chroots) cannot show what a
// user's own locked home does.
bool ordinaryUserCanReach(const std::string& dir)
{
    return asOrdinaryUser([&] { return access(dir.c_str(), X_OK) == 0 ? 0 : 1; }) == 0;
}

// The names in a directory, "." and ".." left out.
std::vector<std::string> listDir(const std::string& dir)
{
    std::vector<std::string> names;
    if (DIR* d = opendir(dir.c_str())) {
        while (dirent* e = readdir(d))
            if (strcmp(e->d_name, ".") != 0 && strcmp(e->d_name, "..") != 0) names.push_back(e->d_name);
        closedir(d);
    }
    std::sort(names.begin(), names.end());
    return names;
}

mode_t permissionsOf(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

// Whether name is a save's temporary file: the prefix and six letters or digits.
bool isTempName(const std::string& name)
{
    const std::string prefix = ".mirazhul.cfg.";
    if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0) return false;
    return std::all_of(name.begin() + prefix.size(), name.end(), [](char c) { return isalnum((unsigned char)c); });
}

// Sets path's access and modification times that many seconds back.
void makeOld(const std::string& path, int seconds)
{
    struct timespec t[2];
    clock_gettime(CLOCK_REALTIME, &t[0]);
    t[0].tv_sec -= seconds;
    t[1] = t[0];
    utimensat(AT_FDCWD, path.c_str(), t, AT_SYMLINK_NOFOLLOW);
}

// Settings whose values survive the file's five decimals exactly.
const Settings kOther = {0.5f, 2.5f, 0.25f, 10.0f, 40.0f, 0.75f, 0.125f, 2.0f, 20.0f, 0.625f, 9};
const float kOtherViewRadius = 256.0f;

std::string failureLine(const std::string& where, const char* why)
{
    return "settings could not be saved to " + where + ": " + why + "\n";
}

bool sameSettings(const Settings& a, const Settings& b)
{
    return memcmp(&a, &b, sizeof a) == 0;
}

class Config : public ::testing::Test {
protected:
    std::string home;
    std::string cfg;
    std::string oldHome;
    bool hadHome = false;

    void SetUp() override
    {
        resetWorld();
        if (const char* h = getenv("HOME")) { hadHome = true; oldHome = h; }
        home = makeTempDir();
        chmod(home.c_str(), 0755);   // the ordinary user of some tests must get in
        setenv("HOME", home.c_str(), 1);
        cfg = home + "/.mirazhul.cfg";
    }
    void TearDown() override
    {
        if (hadHome) setenv("HOME", oldHome.c_str(), 1);
        else unsetenv("HOME");
        shell("chmod -R u+rwx '" + home + "' 2>/dev/null; rm -rf '" + home + "'");
        resetWorld();
    }
    // loadConfig over the defaults from a file holding text.
    void loadFrom(const std::string& text)
    {
        resetWorld();
        writeFile(cfg, text);
        loadConfig();
    }
};

}  // namespace

TEST_F(Config, PathFollowsHomeInFullOrFallsBackToTheWorkingDirectory)
{
    EXPECT_EQ(std::string(configPath()), home + "/.mirazhul.cfg");
    std::string longHome = "/" + std::string(5000, 'h');   // far beyond any fixed buffer
    setenv("HOME", longHome.c_str(), 1);
    EXPECT_EQ(std::string(configPath()), longHome + "/.mirazhul.cfg");
    setenv("HOME", "", 1);
    EXPECT_STREQ(configPath(), "mirazhul.cfg");
    unsetenv("HOME");
    EXPECT_STREQ(configPath(), "mirazhul.cfg");
}

TEST_F(Config, ReaderTakesPairsUntilTheFirstMalformedOne)
{
    const std::string x63(63, 'x');
    struct Case {
        const char* name;
        std::string text;
        std::function<void(Settings&, float&)> expect;   // changes from the defaults
    };
    const Case cases[] = {
        {"one key alone", "maxArms 3\n", [](Settings& s, float&) { s.maxArms = 3; }},
        {"empty file", "", [](Settings&, float&) {}},
        {"any whitespace", " \t terrainHue\t0.25\n\n mountainFreq\r\n2.5\v\fcactusHue   0.5",
         [](Settings& s, float&) { s.terrainHue = 0.25f; s.mountainFreq = 2.5f; s.cactusHue = 0.5f; }},
        {"all twelve keys",
         "terrainHue 0.5 mountainFreq 2.5 mountainRough 0.25 mountainMinH 10 mountainMaxH 40 "
         "cactusFreq 0.75 cactusSizeVar 0.125 cactusMinSize 2 cactusMaxSize 20 cactusHue 0.625 "
         "maxArms 9 viewRadius 256",
         [](Settings& s, float& v) { s = kOther; v = kOtherViewRadius; }},
        {"malformed value stops the reading", "terrainHue 0.25 mountainFreq abc cactusHue 0.5",
         [](Settings& s, float&) { s.terrainHue = 0.25f; }},
        {"key without a value", "terrainHue 0.25 maxArms", [](Settings& s, float&) { s.terrainHue = 0.25f; }},
        {"keys are case-sensitive", "TerrainHue 0.9 MAXARMS 1 cactusHue 0.5",
         [](Settings& s, float&) { s.cactusHue = 0.5f; }},
        {"unknown key skipped with its value", "zoom 3 maxArms 2", [](Settings& s, float&) { s.maxArms = 2; }},
        {"a key twice takes the last", "maxArms 3 maxArms 7", [](Settings& s, float&) { s.maxArms = 7; }},
        {"maxArms truncated toward zero", "maxArms 7.8", [](Settings& s, float&) { s.maxArms = 7; }},
        {"negative maxArms truncated toward zero", "maxArms -1.5", [](Settings& s, float&) { s.maxArms = -1; }},
        {"values out of range stand", "maxArms 20 mountainMaxH 200 terrainHue -3 cactusMinSize 50",
         [](Settings& s, float&) { s.maxArms = 20; s.mountainMaxH = 200; s.terrainHue = -3; s.cactusMinSize = 50; }},
        {"a 63-character word is a word", x63 + " 5 maxArms 2", [](Settings& s, float&) { s.maxArms = 2; }},
        {"a 64-character word is split before a number", x63 + "7 maxArms 2",
         [](Settings& s, float&) { s.maxArms = 2; }},
        {"a split word ends the reading unless a number follows", "maxArms 2 " + x63 + "y maxArms 4",
         [](Settings& s, float&) { s.maxArms = 2; }},
        {"a word with a NUL inside is no key", std::string("maxArms\0x 3 cactusHue 0.5", 25),
         [](Settings& s, float&) { s.cactusHue = 0.5f; }},
        {"non-finite values are skipped, reading goes on",
         "terrainHue nan mountainFreq 2.5 cactusHue inf cactusFreq -infinity mountainMinH 1e40 "
         "viewRadius -inf maxArms 3",
         [](Settings& s, float&) { s.mountainFreq = 2.5f; s.maxArms = 3; }},
        {"maxArms beyond 32 bits is skipped", "maxArms 1e10 cactusHue 0.5 maxArms -3e9",
         [](Settings& s, float&) { s.cactusHue = 0.5f; }},
        {"maxArms at the edge of 32 bits", "maxArms -2147483648", [](Settings& s, float&) { s.maxArms = INT32_MIN; }},
        {"large maxArms within 32 bits", "maxArms 2e9", [](Settings& s, float&) { s.maxArms = 2000000000; }},
        {"viewRadius in range", "viewRadius 300.5", [](Settings&, float& v) { v = 300.5f; }},
        {"viewRadius below 40", "viewRadius 5", [](Settings&, float& v) { v = 40.0f; }},
        {"viewRadius above 960", "viewRadius 5000", [](Settings&, float& v) { v = 960.0f; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Settings want = kDefaultSettings;
        float wantRadius = kDefaultViewRadius;
        c.expect(want, wantRadius);
        loadFrom(c.text);
        EXPECT_TRUE(sameSettings(S, want));
        EXPECT_EQ(S.maxArms, want.maxArms);
        EXPECT_EQ(g_viewRadius, wantRadius);
    }
}

// Garbage, a file of megabytes and a 10 000-character word: the reading
// ends without harm where the pairs end, keeping what came before.
TEST_F(Config, HostileFileContentsAreReadSafely)
{
    std::mt19937 rng(7);
    std::string garbage(1 << 16, '\0');
    for (char& ch : garbage) ch = (char)(rng() & 0xff);
    loadFrom("maxArms 4\n" + garbage);
    EXPECT_EQ(S.maxArms, 4);
    EXPECT_EQ(S.terrainHue, kDefaultSettings.terrainHue);

    std::string big;
    while (big.size() < (6u << 20)) big += "someUnknownKey 1.5\n";
    loadFrom(big + "maxArms 9\n");
    EXPECT_EQ(S.maxArms, 9);

    loadFrom("maxArms 2 " + std::string(10000, 'q') + " maxArms 9 cactusHue 0.5");
    EXPECT_EQ(S.maxArms, 2);
    EXPECT_EQ(S.cactusHue, kDefaultSettings.cactusHue);

    // A 10 000-digit word: its first 63 digits are a key, the rest one
    // infinite value; that pair is skipped and the reading goes on.
    loadFrom(std::string(10000, '7') + " maxArms 9");
    EXPECT_EQ(S.maxArms, 9);
}

TEST_F(Config, SaveWritesTheTwelveLines)
{
    EXPECT_TRUE(saveConfig());
    EXPECT_EQ(readFile(cfg), kDefaultLines);

    S = kOther;
    g_viewRadius = kOtherViewRadius;
    Output o = captureOutput([] { EXPECT_TRUE(saveConfig()); });
    EXPECT_EQ(o.out + o.err, "");
    EXPECT_EQ(readFile(cfg),
              "terrainHue 0.50000\nmountainFreq 2.50000\nmountainRough 0.25000\nmountainMinH 10.00000\n"
              "mountainMaxH 40.00000\ncactusFreq 0.75000\ncactusSizeVar 0.12500\ncactusMinSize 2.00000\n"
              "cactusMaxSize 20.00000\ncactusHue 0.62500\nmaxArms 9\nviewRadius 256.000\n");
    S = kDefaultSettings;
    g_viewRadius = kDefaultViewRadius;
    loadConfig();
    EXPECT_TRUE(sameSettings(S, kOther));
    EXPECT_EQ(g_viewRadius, kOtherViewRadius);
    EXPECT_EQ(listDir(home), std::vector<std::string>{".mirazhul.cfg"});   // no temporary left
}

TEST_F(Config, SaveKeepsPermissionBitsAndNewFilesFollowTheUmask)
{
    mode_t oldMask = umask(022);
    EXPECT_TRUE(saveConfig());
    EXPECT_EQ(permissionsOf(cfg), 0644u);
    chmod(cfg.c_str(), 0600);
    EXPECT_TRUE(saveConfig());
    EXPECT_EQ(permissionsOf(cfg), 0600u);
    chmod(cfg.c_str(), 0664);
    EXPECT_TRUE(saveConfig());
    EXPECT_EQ(permissionsOf(cfg), 0664u);
    umask(oldMask);
}

TEST_F(Config, SymlinkedConfigKeepsItsLinkAndItsTargetIsReplaced)
{
    mkdir((home + "/dotfiles").c_str(), 0755);
    const std::string target = home + "/dotfiles/mirazhul.cfg";
    writeFile(target, "maxArms 3\n");
    chmod(target.c_str(), 0640);
    ASSERT_EQ(symlink("dotfiles/mirazhul.cfg", cfg.c_str()), 0);   // relative, as stow makes
    loadConfig();
    EXPECT_EQ(S.maxArms, 3);
    EXPECT_TRUE(saveConfig());
    struct stat st;
    ASSERT_EQ(lstat(cfg.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(permissionsOf(target), 0640u);
    EXPECT_EQ(readFile(target), std::string(kDefaultLines).replace(
                                    std::string(kDefaultLines).find("maxArms 5"), 9, "maxArms 3"));
    EXPECT_EQ(listDir(home + "/dotfiles"), std::vector<std::string>{"mirazhul.cfg"});

    // A chain of links ending nowhere yet: the file is made at its end.
    unlink(cfg.c_str());
    unlink(target.c_str());
    ASSERT_EQ(symlink(target.c_str(), (home + "/middle").c_str()), 0);
    ASSERT_EQ(symlink("middle", cfg.c_str()), 0);
    EXPECT_TRUE(saveConfig());
    EXPECT_EQ(readFile(target), readFile(cfg));
    ASSERT_EQ(lstat(cfg.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));

    // A link loop is reported, not followed for ever.
    unlink(cfg.c_str());
    ASSERT_EQ(symlink(".mirazhul.cfg", cfg.c_str()), 0);
    Output o = captureOutput([] { EXPECT_FALSE(saveConfig()); });
    EXPECT_EQ(o.err, failureLine(cfg, strerror(ELOOP)));
}

// Directories and FIFOs are neither read (nor waited on) nor replaced.
TEST_F(Config, ConfigThatIsNotARegularFileIsLeftAlone)
{
    alarm(20);   // a read that blocked would hang here; the alarm ends the test instead
    ASSERT_EQ(mkdir(cfg.c_str(), 0755), 0);
    loadConfig();
    Output o = captureOutput([] { EXPECT_FALSE(saveConfig()); });
    EXPECT_EQ(o.err, failureLine(cfg, strerror(EISDIR)));
    struct stat st;
    ASSERT_EQ(stat(cfg.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    rmdir(cfg.c_str());

    ASSERT_EQ(mkfifo(cfg.c_str(), 0644), 0);
    loadConfig();
    o = captureOutput([] { EXPECT_FALSE(saveConfig()); });
    EXPECT_EQ(o.err, failureLine(cfg, "not a regular file"));
    ASSERT_EQ(stat(cfg.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    EXPECT_EQ(listDir(home), std::vector<std::string>{".mirazhul.cfg"});

    unlink(cfg.c_str());
    ASSERT_EQ(symlink("/dev/zero", cfg.c_str()), 0);   // a device behind a link
    loadConfig();
    alarm(0);
    EXPECT_TRUE(sameSettings(S, kDefaultSettings));
    EXPECT_EQ(g_viewRadius, kDefaultViewRadius);
}

// A config its permissions keep this run from reading holds settings the
// run never saw: it is not replaced, and the save says why.
TEST_F(Config, UnreadableConfigIsNeitherReadNorReplaced)
{
    if (!ordinaryUserCanReach(home)) GTEST_SKIP() << "an ordinary user cannot reach " << home;
    const std::string held = "maxArms 3\ncactusHue 0.5\n";
    writeFile(cfg, held);
    if (geteuid() == 0) {   // the ordinary user's own file, in their own home
        ASSERT_EQ(chown(cfg.c_str(), 65534, 65534), 0);
        ASSERT_EQ(chown(home.c_str(), 65534, 65534), 0);
    }
    chmod(cfg.c_str(), 0200);
    int rc = -1;
    Output o = captureOutput([&] {
        rc = asOrdinaryUser([] {
            loadConfig();
            if (!sameSettings(S, kDefaultSettings)) return 2;
            return saveConfig() ? 0 : 1;
        });
    });
    EXPECT_EQ(rc, 1);
    EXPECT_EQ(o.err, failureLine(cfg, "it could not be read (no read permission), so it is left as it is"));
    chmod(cfg.c_str(), 0600);
    EXPECT_EQ(readFile(cfg), held);
    EXPECT_EQ(listDir(home), std::vector<std::string>{".mirazhul.cfg"});
}

// A config with no write permission bit stays as it is even for root, whom
// the permission check lets through.
TEST_F(Config, ReadOnlyConfigIsLeftAloneWhoeverSaves)
{
    for (mode_t mode : {0444, 0400, 0000}) {
        SCOPED_TRACE(mode);
        writeFile(cfg, "maxArms 3\n");
        chmod(cfg.c_str(), mode);
        S = kOther;
        Output o = captureOutput([] { EXPECT_FALSE(saveConfig()); });
        EXPECT_EQ(o.err, failureLine(cfg, "it is read-only, so it is left as it is"));
        EXPECT_EQ(permissionsOf(cfg), mode);
        chmod(cfg.c_str(), 0600);
        EXPECT_EQ(readFile(cfg), "maxArms 3\n");
        unlink(cfg.c_str());
    }
}

// Root saving a user's config (sudo keeping HOME) leaves it the user's: the
// user's next save still works.
TEST_F(Config, ReplacedConfigKeepsItsOwnerAndGroup)
{
    if (geteuid() != 0) GTEST_SKIP() << "giving a file to another user needs root";
    if (!ordinaryUserCanReach(home)) GTEST_SKIP() << "an ordinary user cannot reach " << home;
    ASSERT_EQ(chown(home.c_str(), 65534, 65534), 0);
    writeFile(cfg, "maxArms 3\n");
    ASSERT_EQ(chown(cfg.c_str(), 65534, 100), 0);
    chmod(cfg.c_str(), 0640);
    S = kOther;
    EXPECT_TRUE(saveConfig());
    struct stat st;
    ASSERT_EQ(stat(cfg.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, 65534u);
    EXPECT_EQ(st.st_gid, 100u);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    int rc = asOrdinaryUser([] { S = kDefaultSettings; return saveConfig() ? 0 : 1; });
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(readFile(cfg), kDefaultLines);
}

// A config rewritten in place (its directory takes no new files), with the
// process killed while its one write is held up by strace: the file still
// holds the old text, since nothing cut it short before the write.
TEST_F(Config, InPlaceSaveKilledBeforeItsWriteKeepsTheOldText)
{
    if (!ordinaryUserCanReach(home)) GTEST_SKIP() << "an ordinary user cannot reach " << home;
    ASSERT_EQ(system("command -v strace >/dev/null"), 0) << "strace is missing: scripts/deps.sh test";
    S = kOther;
    ASSERT_TRUE(saveConfig());
    const std::string old = readFile(cfg);
    chmod(cfg.c_str(), 0666);
    chmod(home.c_str(), 0555);

    int go[2];
    ASSERT_EQ(pipe(go), 0);
    fflush(stdout);
    fflush(stderr);
    pid_t saver = fork();
    if (saver == 0) {
        close(go[1]);
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(99);
        prctl(PR_SET_DUMPABLE, 1);                    // traceable after the change of user
        prctl(PR_SET_PTRACER, PR_SET_PTRACER_ANY);    // by strace, not its parent
        char c;
        if (read(go[0], &c, 1) != 1) _exit(98);
        S = kDefaultSettings;
        _exit(saveConfig() ? 0 : 1);
    }
    close(go[0]);
    const std::string pid = std::to_string(saver);
    pid_t tracer = fork();
    if (tracer == 0) {
        int devnull = open("/dev/null", O_WRONLY);
        dup2(devnull, 1);
        dup2(devnull, 2);
        execlp("strace", "strace", "-o", "/dev/null", "-P", cfg.c_str(), "-e", "trace=write,pwrite64",
               "-e", "inject=write,pwrite64:delay_enter=60s", "-p", pid.c_str(), (char*)nullptr);
        _exit(127);
    }
    auto waitUntil = [](const std::function<bool()>& cond) {
        for (int i = 0; i < 400 && !cond(); i++) usleep(25000);
        return cond();
    };
    bool attached = waitUntil([&] {
        std::string status = readFile("/proc/" + pid + "/status");
        size_t at = status.find("TracerPid:\t");
        return at != std::string::npos && status.compare(at + 11, 2, "0\n") != 0;
    });
    if (attached) {
        EXPECT_EQ(write(go[1], "g", 1), 1);
        // The saver is held at the entry of its write to the config.
        EXPECT_TRUE(waitUntil([&] {
            long number = strtol(readFile("/proc/" + pid + "/syscall").c_str(), nullptr, 10);
            return number == SYS_write || number == SYS_pwrite64;
        })) << "the save's write was not seen";
        EXPECT_EQ(readFile(cfg), old) << "the file changed before its write";
    }
    // The saver dies first, inside the held write; strace, gone first,
    // would let the write go on.
    kill(saver, SIGKILL);
    kill(tracer, SIGKILL);
    waitpid(tracer, nullptr, 0);
    waitpid(saver, nullptr, 0);
    close(go[1]);
    if (!attached) GTEST_SKIP() << "strace cannot trace a process here";
    EXPECT_EQ(readFile(cfg), old);
    EXPECT_EQ(listDir(home), std::vector<std::string>{".mirazhul.cfg"});
}

// Homes the settings cannot be written to: the old file (if any) stays as
// it was, nothing half-written or temporary is left, one line says why. A
// writable config there is rewritten where it stands, never shorter than it
// was, so that no moment leaves it cut short.
TEST_F(Config, UnwritableHomeLosesNothing)
{
    if (!ordinaryUserCanReach(home)) GTEST_SKIP() << "an ordinary user cannot reach " << home;
    const std::string longer = std::string(kDefaultLines) + "\n\n# notes of my own\n";
    const std::string padded = std::string(kDefaultLines) + std::string(longer.size() - strlen(kDefaultLines) - 1, ' ') + "\n";
    struct Case {
        const char* name;
        bool exists;              // a config before the save
        std::string before;
        mode_t fileMode;
        std::string after;        // the file after the save
        std::string why;          // the failure's reason, empty for a save
    };
    const Case cases[] = {
        {"no config yet", false, "", 0, "", "no new file may be made in " + home + ": " + strerror(EACCES)},
        {"read-only config", true, "maxArms 3\n", 0444, "maxArms 3\n", "it is read-only, so it is left as it is"},
        {"writable config, shorter text", true, "maxArms 3\n", 0666, kDefaultLines, ""},
        {"writable config, longer text", true, longer, 0666, padded, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        S = kDefaultSettings;
        unlink(cfg.c_str());
        chmod(home.c_str(), 0755);
        if (c.exists) {
            writeFile(cfg, c.before);
            chmod(cfg.c_str(), c.fileMode);
        }
        chmod(home.c_str(), 0555);
        int rc = -1;
        Output o = captureOutput([&] { rc = asOrdinaryUser([] { return saveConfig() ? 0 : 1; }); });
        EXPECT_EQ(rc, c.why.empty() ? 0 : 1);
        EXPECT_EQ(o.err, c.why.empty() ? "" : failureLine(cfg, c.why.c_str()));
        std::vector<std::string> names = listDir(home);
        EXPECT_EQ(names, c.exists ? std::vector<std::string>{".mirazhul.cfg"} : std::vector<std::string>{});
        if (c.exists) {
            EXPECT_EQ(readFile(cfg), c.after);
            EXPECT_EQ(permissionsOf(cfg), c.fileMode);
            S = kOther;
            loadConfig();
            if (c.why.empty()) {
                EXPECT_TRUE(sameSettings(S, kDefaultSettings));
            }
        }
    }
}

// Each save makes its own short temporary name: neither a leftover of some
// fixed name nor a config of the longest name a directory takes stops it.
TEST_F(Config, TemporaryNameNeverStopsASave)
{
    ASSERT_EQ(mkdir((home + "/.mirazhul.cfg.saving").c_str(), 0755), 0);
    EXPECT_TRUE(saveConfig());
    EXPECT_EQ(readFile(cfg), kDefaultLines);

    const std::string longName = home + "/" + std::string(250, 'c');
    writeFile(longName, "maxArms 3\n");
    unlink(cfg.c_str());
    ASSERT_EQ(symlink(longName.c_str(), cfg.c_str()), 0);
    S = kOther;
    Output o = captureOutput([] { EXPECT_TRUE(saveConfig()); });
    EXPECT_EQ(o.err, "");
    S = kDefaultSettings;
    loadConfig();
    EXPECT_TRUE(sameSettings(S, kOther));
    EXPECT_EQ(listDir(home), (std::vector<std::string>{".mirazhul.cfg", ".mirazhul.cfg.saving", std::string(250, 'c')}));
}

// A save clears away the temporaries that killed saves left more than a
// minute ago, and nothing else.
TEST_F(Config, SaveRemovesOnlyStaleTemporaries)
{
    struct Entry {
        const char* name;
        char kind;         // 'f' file, 'd' directory, 'l' symbolic link
        int age;           // seconds
        bool removed;
    };
    const Entry entries[] = {
        {".mirazhul.cfg.Ab12Cd", 'f', 62, true},       // just past the minute: time() may lag
                                                        // the clock makeOld reads by a tick
        {".mirazhul.cfg.zzzzzz", 'f', 3600, true},
        {".mirazhul.cfg.Xy98Zw", 'f', 10, false},      // perhaps a save running now
        {".mirazhul.cfg.bak", 'f', 3600, false},        // not a name a save makes
        {".mirazhul.cfg.backup1", 'f', 3600, false},
        {".mirazhul.cfg.ab-cd_", 'f', 3600, false},
        {".mirazhul.cfg.Dir123", 'd', 3600, false},
        {".mirazhul.cfg.Lnk123", 'l', 3600, false},
        {"mirazhul.cfg.Ab12Cd", 'f', 3600, false},
    };
    for (const Entry& e : entries) {
        const std::string path = home + "/" + e.name;
        if (e.kind == 'f') writeFile(path, "maxArms 3\n");
        if (e.kind == 'd') {
            ASSERT_EQ(mkdir(path.c_str(), 0755), 0);
        }
        if (e.kind == 'l') {
            ASSERT_EQ(symlink("/nowhere", path.c_str()), 0);
        }
        makeOld(path, e.age);
    }
    EXPECT_TRUE(saveConfig());
    std::vector<std::string> names = listDir(home);
    for (const Entry& e : entries) {
        SCOPED_TRACE(e.name);
        EXPECT_EQ(std::count(names.begin(), names.end(), e.name), e.removed ? 0 : 1);
    }
    EXPECT_EQ(std::count(names.begin(), names.end(), ".mirazhul.cfg"), 1);
}

// A path with control characters in it still gives one line, escaped.
TEST_F(Config, FailureLineEscapesControlCharacters)
{
    const std::string file = home + "/a\nb\tc\x01" "d\x7f";
    writeFile(file, "maxArms 3\n");
    setenv("HOME", file.c_str(), 1);
    Output o = captureOutput([] { EXPECT_FALSE(saveConfig()); });
    EXPECT_EQ(o.err, failureLine(home + "/a\\nb\\tc\\x01d\\x7f/.mirazhul.cfg", strerror(ENOTDIR)));
}

// HOME unset or empty, far too long, or naming a file.
TEST_F(Config, HostileHomesHaveADocumentedOutcome)
{
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    ASSERT_EQ(chdir(home.c_str()), 0);
    for (const char* how : {"unset", "empty"}) {
        SCOPED_TRACE(how);
        if (how[0] == 'u') unsetenv("HOME");
        else setenv("HOME", "", 1);
        S = kOther;
        EXPECT_TRUE(saveConfig());
        EXPECT_EQ(listDir(home), std::vector<std::string>{"mirazhul.cfg"});
        S = kDefaultSettings;
        loadConfig();
        EXPECT_TRUE(sameSettings(S, kOther));
        unlink((home + "/mirazhul.cfg").c_str());
    }
    ASSERT_EQ(chdir(cwd), 0);

    // Longer than a 512-byte buffer: read and written at its full path.
    std::string deep = home;
    while (deep.size() < 700) {
        deep += "/" + std::string(60, 'd');
        ASSERT_EQ(mkdir(deep.c_str(), 0755), 0);
    }
    setenv("HOME", deep.c_str(), 1);
    S = kOther;
    EXPECT_TRUE(saveConfig());
    EXPECT_EQ(listDir(deep), std::vector<std::string>{".mirazhul.cfg"});
    S = kDefaultSettings;
    loadConfig();
    EXPECT_TRUE(sameSettings(S, kOther));

    // Longer than any path the system takes: nothing read, the save refused.
    std::string tooLong = home + "/" + std::string(200, 'l');
    while (tooLong.size() < 5000) tooLong += "/" + std::string(200, 'l');
    setenv("HOME", tooLong.c_str(), 1);
    S = kDefaultSettings;
    loadConfig();
    EXPECT_TRUE(sameSettings(S, kDefaultSettings));
    Output o = captureOutput([] { EXPECT_FALSE(saveConfig()); });
    EXPECT_EQ(o.err, failureLine(tooLong + "/.mirazhul.cfg", strerror(ENAMETOOLONG)));

    // A file where the home should be.
    const std::string file = home + "/plainfile";
    writeFile(file, "maxArms 3\n");
    setenv("HOME", file.c_str(), 1);
    loadConfig();
    EXPECT_TRUE(sameSettings(S, kDefaultSettings));
    o = captureOutput([] { EXPECT_FALSE(saveConfig()); });
    EXPECT_EQ(o.err, failureLine(file + "/.mirazhul.cfg", strerror(ENOTDIR)));
    EXPECT_EQ(readFile(file), "maxArms 3\n");
}

// A save killed at any moment leaves the old file or the new one, whole.
TEST_F(Config, SaveKilledAtRandomMomentsLeavesAWholeFile)
{
    S = kDefaultSettings;
    ASSERT_TRUE(saveConfig());
    const std::string a = readFile(cfg);
    S = kOther;
    g_viewRadius = kOtherViewRadius;
    ASSERT_TRUE(saveConfig());
    const std::string b = readFile(cfg);

    std::mt19937 rng(11);
    int seenA = 0, seenB = 0, broken = 0;
    const int kKills = 200;
    for (int i = 0; i < kKills; i++) {
        fflush(stdout);
        fflush(stderr);
        pid_t pid = fork();
        if (pid == 0) {
            int devnull = open("/dev/null", O_WRONLY);
            dup2(devnull, 2);
            for (unsigned n = 0;; n++) {
                S = (n & 1) ? kOther : kDefaultSettings;
                g_viewRadius = (n & 1) ? kOtherViewRadius : kDefaultViewRadius;
                saveConfig();
            }
        }
        usleep(rng() % 6000);
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        std::string now = readFile(cfg);
        if (now == a) seenA++;
        else if (now == b) seenB++;
        else broken++;
    }
    EXPECT_EQ(broken, 0);
    EXPECT_EQ(seenA + seenB, kKills);
    EXPECT_GT(seenA, 0);   // the kills really landed between saves of both kinds
    EXPECT_GT(seenB, 0);
    // A kill mid-write leaves its temporary; once it is a minute old, the
    // next save clears it away, and nothing else.
    std::vector<std::string> names = listDir(home);
    for (const std::string& n : names) {
        EXPECT_TRUE(n == ".mirazhul.cfg" || isTempName(n)) << n;
        if (n != ".mirazhul.cfg") makeOld(home + "/" + n, 61);
    }
    ASSERT_TRUE(saveConfig());
    EXPECT_EQ(listDir(home), std::vector<std::string>{".mirazhul.cfg"});
    printf("after %d kills: old file %d times, new file %d times\n", kKills, seenA, seenB);
}

// On a full disk the old file stays whole and one line says why.
TEST_F(Config, FullDiskKeepsTheOldFile)
{
    if (geteuid() != 0) GTEST_SKIP() << "mounting a small tmpfs needs root";
    const std::string disk = home + "/disk";
    ASSERT_EQ(mkdir(disk.c_str(), 0755), 0);
    setenv("HOME", disk.c_str(), 1);
    const std::string diskCfg = disk + "/.mirazhul.cfg";
    int rc = -1;
    Output o = captureOutput([&] {
        fflush(stdout);
        pid_t pid = fork();
        if (pid == 0) {
            // A mount namespace of its own: the small disk vanishes with the child.
            if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
                mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=64k") != 0)
                _exit(77);
            S = kDefaultSettings;
            if (!saveConfig()) _exit(10);
            const std::string old = readFile(diskCfg);
            int fill = open((disk + "/filler").c_str(), O_WRONLY | O_CREAT, 0644);
            char block[4096] = {};
            while (write(fill, block, sizeof block) > 0) {}
            close(fill);
            S = kOther;
            bool saved = saveConfig();
            int result = 0;
            if (saved) result |= 1;
            if (readFile(diskCfg) != old) result |= 2;
            if (listDir(disk) != std::vector<std::string>{".mirazhul.cfg", "filler"}) result |= 4;
            _exit(result);
        }
        int st = 0;
        waitpid(pid, &st, 0);
        rc = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    });
    if (rc == 77) GTEST_SKIP() << "no tmpfs could be mounted here";
    EXPECT_EQ(rc & 1, 0) << "the save claimed success";
    EXPECT_EQ(rc & 2, 0) << "the old file changed";
    EXPECT_EQ(rc & 4, 0) << "a temporary file was left behind";
    EXPECT_EQ(rc & ~7, 0);
    EXPECT_EQ(o.err, failureLine(diskCfg, strerror(ENOSPC)));
}
