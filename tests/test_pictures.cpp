// Pictures where the machine is awkward: no memory left for one, no thread
// to encode on, a file system without hard links, paths with control
// characters or of great length, and temporaries that a killed program
// left behind.
#include <gtest/gtest.h>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include "capture.h"
#include "capture/capture.h"
#include "capture/parts.h"
#include "capture/pngfile.h"
#include "e2e.h"
#include "frames.h"
#include "glcontext.h"
#include "system/files.h"
#include "system/publish.h"

namespace {

// Queues `count` frames of w x h, frame n all of grey level n, without a GL.
void recordGreyFrames(int count, int w, int h)
{
    for (int n = 1; n <= count; n++) {
        unsigned char* px = recordSlot(w, h);
        ASSERT_NE(px, nullptr);
        std::fill(px, px + (size_t)w * h * 3, (unsigned char)n);
        recordQueueSlot();
    }
}

// The bytes of address space this process has mapped.
rlim_t addressSpaceInUse()
{
    std::ifstream statm("/proc/self/statm");
    unsigned long pages = 0;
    statm >> pages;
    return (rlim_t)pages * (rlim_t)sysconf(_SC_PAGESIZE);
}

// Sets a file's last change `age` seconds into the past (links not followed).
void makeOld(const std::string& path, int age)
{
    struct timeval times[2];
    gettimeofday(&times[0], nullptr);
    times[0].tv_sec -= age;
    times[1] = times[0];
    lutimes(path.c_str(), times);
}

// A file system image without hard links, mounted at a fresh directory:
// the kernel's FAT or exFAT where it has them, else exFAT through FUSE.
// Empty, with the reason in *why, where nothing can be mounted.
struct Mounted { std::string dir, image, loop; };
Mounted mountWithoutHardLinks(std::string* why)
{
    Mounted m;
    if (geteuid() != 0) { *why = "mounting an image needs root"; return m; }
    std::string base = makeTempDir();
    m.image = base + "/image";
    std::string dir = base + "/mnt";
    mkdir(dir.c_str(), 0755);
    std::string out;
    struct Way { const char* mkfs; const char* mount; } ways[] = {
        {"mkfs.vfat", "mount -o loop -t vfat"},
        {"mkfs.exfat", "mount -o loop -t exfat"},
    };
    for (const Way& w : ways) {
        if (shellStatus("truncate -s 32M '" + m.image + "' && " + w.mkfs + " '" + m.image +
                        "' >/dev/null 2>&1 && " + w.mount + " '" + m.image + "' '" + dir + "' 2>/dev/null",
                        &out) == 0) {
            m.dir = dir;
            return m;
        }
    }
    if (shellStatus("mkfs.exfat '" + m.image + "' >/dev/null 2>&1 && losetup -f --show '" + m.image +
                    "' 2>/dev/null", &out) == 0 && !out.empty()) {
        m.loop = out.substr(0, out.find('\n'));
        if (shellStatus("mount.exfat-fuse '" + m.loop + "' '" + dir + "' >/dev/null 2>&1", &out) == 0) {
            m.dir = dir;
            return m;
        }
        shellStatus("losetup -d '" + m.loop + "'", &out);
    }
    *why = "no FAT or exFAT file system can be mounted here (kernel modules, loop devices or FUSE)";
    return m;
}

void unmount(const Mounted& m)
{
    std::string out;
    shellStatus("umount '" + m.dir + "'", &out);
    if (!m.loop.empty()) shellStatus("losetup -d '" + m.loop + "'", &out);
}

}  // namespace

// On a file system without hard links (USB sticks, SD cards) a screenshot
// and a recording are written whole under their names, a taken name gets the
// next one, and no file is replaced nor any temporary left.
TEST(Pictures, FileSystemsWithoutHardLinksTakeThemWhole)
{
    std::string why;
    Mounted m = mountWithoutHardLinks(&why);
    if (m.dir.empty()) GTEST_SKIP() << why;
    readCreationMask();
    std::vector<unsigned char> px(16 * 16 * 3, 200);
    std::string first, second, err1, err2;
    bool saved1 = pngSaveNew(m.dir.c_str(), "shot.png", 5, px.data(), 16, 16, 6, &first, &err1);
    bool saved2 = pngSaveNew(m.dir.c_str(), "shot.png", 5, px.data(), 16, 16, 6, &second, &err2);
    writeFile(m.dir + "/taken.png", "a picture of the user's");
    std::string tmp = m.dir + "/.taken.png.XXXXXX";
    FILE* f = createTemporary(&tmp);
    if (f) fclose(f);
    int taken = publishWithoutReplacing(tmp, m.dir + "/taken.png");
    removeFile(tmp);

    std::string frames = m.dir + "/frames";
    g_recordDir = frames.c_str();
    g_shotsDir = m.dir.c_str();
    bool started = captureStart();
    Output io = captureOutput([&] {
        if (started) recordGreyFrames(3, 16, 16);
        recordFinish();
    });
    g_recordDir = nullptr;
    g_shotsDir = nullptr;
    std::vector<std::string> names = namesIn(m.dir), frameNames = namesIn(frames);
    std::string kept = readFile(m.dir + "/taken.png");
    Image third = readImageFile(frames + "/frame-000003.png");
    unmount(m);

    EXPECT_TRUE(saved1) << err1;
    EXPECT_TRUE(saved2) << err2;
    EXPECT_EQ(first, m.dir + "/shot.png");
    EXPECT_EQ(second, m.dir + "/shot-2.png");
    EXPECT_EQ(taken, EEXIST);
    EXPECT_EQ(kept, "a picture of the user's");
    EXPECT_EQ(names, (std::vector<std::string>{"frames", "shot-2.png", "shot.png", "taken.png"}));
    EXPECT_TRUE(started);
    EXPECT_EQ(io.err, "");
    EXPECT_EQ(frameNames, framesUpTo(3));
    ASSERT_EQ(third.w, 16);
    EXPECT_EQ(third.rgb[0], 3);
}

// Where no thread can be made, the frames are encoded on the frame loop's
// own thread: the recording starts and every frame is written, in order.
TEST(Pictures, NoThreadToBeHadEncodesOnTheFrameLoopsThread)
{
    std::string dir = makeTempDir();
    chmod(dir.c_str(), 0777);
    std::string frames = dir + "/frames";
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // No new process or thread for this user; root is exempt from the
        // limit, so the child gives up root first.
        struct rlimit none = {0, 0};
        setrlimit(RLIMIT_NPROC, &none);
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(3);
        if (access(dir.c_str(), W_OK | X_OK) != 0) _exit(6);   // a directory above is closed to it
        g_recordDir = frames.c_str();
        g_shotsDir = dir.c_str();
        if (!captureStart()) _exit(4);
        recordGreyFrames(5, 32, 8);
        bool fine = recording();
        recordFinish();
        _exit(fine ? 0 : 5);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << "the child ended by signal " << WTERMSIG(status);
    if (WEXITSTATUS(status) == 6) GTEST_SKIP() << "an ordinary user cannot reach " << dir;
    ASSERT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(namesIn(frames), framesUpTo(5));
    Image fifth = readImageFile(frames + "/frame-000005.png");
    ASSERT_EQ(fifth.w, 32);
    EXPECT_EQ(fifth.rgb[0], 5);
}

// A picture that needs more memory than is left: one line each for the
// recording and the screenshot, nothing thrown, and the flight goes on.
TEST(Pictures, NoMemoryForAPictureGivesOneLineAndTheFlightGoesOn)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer ends the process on a failed allocation instead of "
                    "reporting it to the program";
#endif
    testGlContext(64, 64);
    std::string base = makeTempDir();
    std::string frames = base + "/frames", shots = base + "/shots";
    mkdir(shots.c_str(), 0755);
    g_recordDir = frames.c_str();
    g_shotsDir = shots.c_str();
    ASSERT_TRUE(captureStart());
    struct rlimit old;
    getrlimit(RLIMIT_AS, &old);
    // Room for the run, not for one 8192 x 8192 picture (192 MiB).
    struct rlimit tight = {addressSpaceInUse() + (64u << 20), old.rlim_max};
    bool threw = false;
    Output io;
    ASSERT_EQ(setrlimit(RLIMIT_AS, &tight), 0);
    try {
        io = captureOutput([] {
            requestShot();
            captureFrame(8192, 8192);
        });
    } catch (...) {
        threw = true;
    }
    setrlimit(RLIMIT_AS, &old);
    bool stillRecording = recording();
    recordFinish();
    g_recordDir = nullptr;
    g_shotsDir = nullptr;

    EXPECT_FALSE(threw);
    EXPECT_FALSE(stillRecording);
    EXPECT_EQ(io.err, "recording stopped: no memory for a 8192x8192 frame\n"
                      "screenshot could not be saved in " + shots + ": no memory for a 8192x8192 picture\n");
    EXPECT_TRUE(namesIn(frames).empty());
    EXPECT_TRUE(namesIn(shots).empty());
}

// Paths in the picture lines have their control characters written out and
// are never cut, however long: each line stays one line, reason and all.
TEST(Pictures, LinesShowControlCharactersEscapedAndLongPathsWhole)
{
    testGlContext(64, 64);
    std::string base = makeTempDir();
    std::string long250(250, 'd');
    std::string longPath = base;
    for (int i = 0; i < 5; i++) longPath += "/" + long250;   // over 1250 characters
    std::string odd = "/new\nline\x1b[31m";
    std::string oddEscaped = "/new\\nline\\x1b[31m";

    struct Case { std::string dir, escaped; } cases[] = {
        {base + odd + "/missing", base + oddEscaped + "/missing"},
        {longPath, longPath},
    };
    for (const Case& c : cases) {
        g_shotsDir = c.dir.c_str();
        Output io = captureOutput([] {
            requestShot();
            captureFrame(64, 64);
        });
        EXPECT_EQ(io.err, "screenshot could not be saved in " + c.escaped + ": No such file or directory\n");
    }

    std::string shots = base + odd;
    mkdir(shots.c_str(), 0755);
    g_shotsDir = shots.c_str();
    Output saved = captureOutput([] {
        requestShot();
        captureFrame(64, 64);
    });
    g_shotsDir = nullptr;
    EXPECT_NE(saved.out.find("\rscreenshot: " + base + oddEscaped + "/mirazhul-"), std::string::npos)
        << saved.out;
    EXPECT_EQ(saved.out.find(odd), std::string::npos);

    // A recording whose directory is moved away after the start.
    std::string frames = base + odd + "/frames";
    g_recordDir = frames.c_str();
    g_shotsDir = shots.c_str();
    ASSERT_TRUE(captureStart());
    rename(frames.c_str(), (base + "/moved").c_str());
    Output stopped = captureOutput([] {
        captureFrame(64, 64);
        recordFinish();
    });
    g_recordDir = nullptr;
    g_shotsDir = nullptr;
    EXPECT_EQ(stopped.err, "recording stopped: " + base + oddEscaped +
                               "/frames/frame-000001.png could not be written: No such file or directory\n");

    std::string refused = base + "/missing\n/frames";
    g_recordDir = refused.c_str();
    g_shotsDir = shots.c_str();
    Output start = captureOutput([] { EXPECT_FALSE(captureStart()); });
    g_recordDir = nullptr;
    g_shotsDir = nullptr;
    EXPECT_EQ(start.err, "cannot record to " + base + "/missing\\n/frames: No such file or directory\n");
}

// At start the temporaries of pictures that a killed run left more than a
// minute ago are removed from the screenshot and recording directories:
// only names of the exact pattern, only regular files, only old ones.
TEST(Pictures, StaleTemporariesAreRemovedAtStart)
{
    std::string base = makeTempDir();
    std::string shots = base + "/shots", frames = base + "/frames";
    mkdir(shots.c_str(), 0755);
    mkdir(frames.c_str(), 0755);
    struct Entry { std::string dir, name; int age; bool directory, link, removed; } entries[] = {
        {frames, ".frame-000001.png.Ab12Cd", 120, false, false, true},
        {frames, ".frame-1234567.png.Ab12Cd", 120, false, false, true},
        {frames, ".frame-000002.png.Ab12Cd", 10, false, false, false},    // a run writing now
        {frames, ".frame-000003.png.Ab12C", 120, false, false, false},    // five letters
        {frames, ".frame-00004.png.Ab12Cd", 120, false, false, false},    // five digits
        {frames, ".frame-000005.png.Ab-2Cd", 120, false, false, false},
        {frames, ".frame-000006.png.Ab12Cd", 120, true, false, false},    // a directory
        {frames, ".frame-000007.png.Ab12Cd", 120, false, true, false},    // a link
        {frames, "notes.txt", 120, false, false, false},
        {shots, ".mirazhul-20261221-101500.png.Xy34Zw", 120, false, false, true},
        {shots, ".mirazhul-.png.Xy34Zw", 120, false, false, true},
        {shots, ".mirazhul-20261221-101500-2.png.Xy34Zw", 120, false, false, false},
        {shots, ".mirazhul.cfg.Xy34Zw", 120, false, false, false},        // the settings' own
        {shots, ".frame-000001.png.Ab12Cd", 120, false, false, false},    // a frame's, elsewhere
        {shots, "mirazhul-20261221-101500.png", 120, false, false, false},
    };
    writeFile(base + "/target", "kept");
    for (const Entry& e : entries) {
        std::string path = e.dir + "/" + e.name;
        if (e.directory) mkdir(path.c_str(), 0755);
        else if (e.link) symlink((base + "/target").c_str(), path.c_str());
        else writeFile(path, "x");
        makeOld(path, e.age);
    }
    g_shotsDir = shots.c_str();
    g_recordDir = frames.c_str();
    bool started = captureStart();
    recordFinish();
    g_shotsDir = nullptr;
    g_recordDir = nullptr;

    EXPECT_TRUE(started);
    for (const Entry& e : entries) {
        struct stat st;
        EXPECT_EQ(lstat((e.dir + "/" + e.name).c_str(), &st) != 0, e.removed) << e.name;
    }
    EXPECT_EQ(readFile(base + "/target"), "kept");
}

// A recording killed outright leaves its frames and the temporary of the
// frame it was writing: the next recording into that directory is refused,
// and the stale temporary is removed all the same (a young one, perhaps of
// a run writing now, stays).
TEST(Pictures, ARefusedRecordingStillRemovesTheStaleTemporaries)
{
    std::string frames = makeTempDir();
    writeFile(frames + "/frame-000001.png", "a killed flight");
    writeFile(frames + "/.frame-000002.png.Ab12Cd", "half");
    writeFile(frames + "/.frame-000003.png.Xy34Zw", "half");
    makeOld(frames + "/frame-000001.png", 120);
    makeOld(frames + "/.frame-000002.png.Ab12Cd", 120);
    makeOld(frames + "/.frame-000003.png.Xy34Zw", 10);
    g_recordDir = frames.c_str();
    Output start = captureOutput([] { EXPECT_FALSE(captureStart()); });
    g_recordDir = nullptr;
    EXPECT_EQ(start.err, "cannot record to " + frames +
                             ": it already holds frames (frame-*.png): choose another directory\n");
    EXPECT_EQ(namesIn(frames), (std::vector<std::string>{".frame-000003.png.Xy34Zw", "frame-000001.png"}));
}
