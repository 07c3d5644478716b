// The program under a memory limit it cannot fill: measured first at the
// densest settings and render distance 960 with no limit, then run with an
// address-space limit below that footprint (as `prlimit --as` sets it). It
// must keep flying and save, or end with its one out-of-memory line and
// the settings saved -- never abort.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <string>
#include <sys/resource.h>
#include <thread>
#include <vector>

#include "cacti/field.h"
#include "render/batch.h"
#include "state/settings.h"
#include "terrain/mesh.h"

#include "e2e.h"
#include "world.h"

namespace {

// The densest field there is, as far as the eye reaches.
const char* const kDensest =
    "cactusFreq 1\ncactusSizeVar 0\ncactusMinSize 30\ncactusMaxSize 30\nmaxArms 12\n"
    "viewRadius 960\n";

// The process's peak address space (VmPeak) in bytes; 0 when it has gone.
size_t peakAddressSpace(pid_t pid)
{
    std::string status = readFile("/proc/" + std::to_string(pid) + "/status");
    size_t at = status.find("VmPeak:");
    return at == std::string::npos ? 0 : (size_t)std::stoull(status.substr(at + 7)) * 1024;
}

// Waits until the peak address space has not grown for `still` seconds (the
// world is built) or the program has ended; returns the last peak.
size_t settledPeak(Program& p, double still, double timeout)
{
    using clock = std::chrono::steady_clock;
    auto end = clock::now() + std::chrono::duration<double>(timeout);
    size_t peak = peakAddressSpace(p.pid);
    auto since = clock::now();
    while (clock::now() < end && clock::now() - since < std::chrono::duration<double>(still)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        size_t now = peakAddressSpace(p.pid);
        if (now == 0) break;
        if (now != peak) { peak = now; since = clock::now(); }
    }
    return peak;
}

// Starts the program with its address space limited to `limit` bytes, the
// limit set in the forked child before it runs the program.
Program launchLimited(const std::string& home, rlim_t limit,
                      const std::vector<std::string>& env = {})
{
    struct rlimit saved;
    getrlimit(RLIMIT_AS, &saved);
    struct rlimit rl = saved;
    rl.rlim_cur = limit;
    setrlimit(RLIMIT_AS, &rl);     // inherited by the child at its fork...
    Program p = launchProgram({}, home, true, env);
    setrlimit(RLIMIT_AS, &saved);  // ...and at once taken back from this process
    return p;
}

// The process's peak resident memory (VmHWM) in bytes; 0 when it has gone.
size_t peakResident(pid_t pid)
{
    std::string status = readFile("/proc/" + std::to_string(pid) + "/status");
    size_t at = status.find("VmHWM:");
    return at == std::string::npos ? 0 : (size_t)std::stoull(status.substr(at + 6)) * 1024;
}

// The bytes the batches hold at the start of a flight at render distance
// view with the default settings, or kDensest's: every vertex and every
// index written, as this process builds them.
size_t batchBytesAtStart(float view, bool densest = false)
{
    resetWorld();
    g_viewRadius = view;
    if (densest) {   // kDensest's settings
        S.cactusFreq = 1.0f;
        S.cactusSizeVar = 0.0f;
        S.cactusMinSize = 30.0f;
        S.cactusMaxSize = 30.0f;
        S.maxArms = 12;
    }
    g_batchBudget = (size_t)1 << 40;   // the whole field, whatever this machine allows
    updateTerrainMesh();
    updateCactusField();
    size_t bytes = 0;
    for (const LineBatch* b : {&gTerr, &gCacti})
        bytes += (size_t)b->count * 24 + (size_t)b->indices * 4;
    resetWorld();
    return bytes;
}

}  // namespace

// The batches are held once, in the GL's own buffers, and a rebuild never
// holds them twice: at render distance 960 the program's peak resident
// memory stays within 1.3 times what the batches hold, plus a fixed 512 MB
// with the default field. The program, its libraries and the software
// renderer at rest take about 150 MB (at render distance 40), and the
// renderer's working memory for one frame of the farthest view, which grows
// with what the view shows and not with what is held, about 400 MB more;
// with the densest field the batches are large enough to hold all of that
// within their 1.3 times. A program holding every batch twice needs more
// than 2 times. The renderer draws each frame on the program's own thread
// (LP_NUM_THREADS=0): with threads of its own it may set up a frame while
// the last is still being drawn, and on two cores that held up to 700 MB
// more, by chance.
TEST(Memory, PeakAtTheFarthestViewHoldsTheBatchesOnce)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer's shadow and quarantine are memory of their own";
#endif
    // The timedemo flies the default settings but for those given here.
    const std::vector<std::string> densest = {"--cactus-freq=1", "--cactus-size-var=0",
                                              "--cactus-min-size=30", "--cactus-max-size=30",
                                              "--max-arms=12"};
    struct Row { const char* what; bool densest; size_t slack; };
    const Row rows[] = {
        {"the default field", false, (size_t)512 << 20},
        {"the densest field (kDensest)", true, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        size_t batches = batchBytesAtStart(960.0f, r.densest);
        ASSERT_GT(batches, (size_t)500 << 20);
        std::vector<std::string> args = {"--timedemo=0.05", "--render-distance=960"};
        if (r.densest) args.insert(args.end(), densest.begin(), densest.end());
        Program p = launchProgram(args, "", true, {"LP_NUM_THREADS=0"});
        size_t peak = 0;
        for (int i = 0; i < 6000; i++) {   // until it ends, ten minutes at most
            size_t now = peakResident(p.pid);
            if (now == 0) break;
            peak = now;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        EXPECT_EQ(waitForExit(p, 60), 0) << programErrors(p);
        printf("%s: batches %zu MB, peak resident %zu MB (%.2f times)\n", r.what, batches >> 20,
               peak >> 20, (double)peak / (double)batches);
        ASSERT_GT(peak, 0u);
        EXPECT_LE(peak, (size_t)(1.3 * (double)batches) + r.slack);
    }
}

TEST(Memory, LimitBelowTheFootprintAtTheFarthestViewIsSurvived)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "a program built with AddressSanitizer cannot start under an address-space "
                    "limit: its shadow memory alone is terabytes of address space";
#endif
    Program free = startProgram(kDensest);
    ASSERT_NE(free.window, 0u) << programErrors(free);
    size_t footprint = settledPeak(free, 3.0, 120);
    stopProgram(free);             // its save is not the point, and a frame is slow
    ASSERT_GT(footprint, 0u);

    // Limits from well below what the full field takes to a little below
    // it, all above what the program needs without its batches.
    printf("footprint at 960: %zu MB\n", footprint >> 20);
    const double shares[] = {0.35, 0.5, 0.65};
    for (double share : shares) {
        const rlim_t limit = (rlim_t)((double)footprint * share);
        SCOPED_TRACE("limit " + std::to_string(limit >> 20) + " MB");
        std::string home = makeTempDir();
        writeFile(home + "/.mirazhul.cfg", kDensest);
        Program p = launchLimited(home, limit);
        bool window = waitForWindow(p, 60);         // false when it has ended already
        if (window) {
            waitForOutput(p, "rDist=960", 30);
            settledPeak(p, 3.0, 120);                // the world built under the limit
        }
        focusWindow(p);
        pressKey(p, "Escape");
        int status = waitForExit(p, 180);            // or the status it ended with
        std::string err = programErrors(p);
        printf("limit %llu MB: status %d %s", (unsigned long long)limit >> 20, status,
               err.empty() ? "\n" : err.c_str());
        if (status == 1) {
            EXPECT_EQ(err.rfind("mirazhul: out of memory", 0), 0u) << err;
            EXPECT_EQ(err.find('\n'), err.size() - 1) << err;   // the one line
        } else {
            EXPECT_TRUE(window);
            EXPECT_EQ(status, 0) << err;
            EXPECT_EQ(err, "");
        }
        std::string saved = readFile(home + "/.mirazhul.cfg");
        EXPECT_NE(saved.find("cactusFreq 1.00000\n"), std::string::npos) << saved;
        EXPECT_NE(saved.find("viewRadius 960.000\n"), std::string::npos) << saved;
    }
}

// Tight limits of address space at the farthest view of the densest field:
// the renderer's own reservations (its code, its threads, their stacks) take
// most of them before any batch is built. With two renderer threads and
// with one for every core, it flies, answers a key and saves, every time.
TEST(Memory, TightAddressSpaceAtTheFarthestViewFliesAndSaves)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "a program built with AddressSanitizer cannot start under an address-space "
                    "limit: its shadow memory alone is terabytes of address space";
#endif
    const rlim_t megabytes[] = {700, 800, 900};
    const char* const threads[] = {"LP_NUM_THREADS=2", "LP_NUM_THREADS"};
    for (rlim_t mb : megabytes)
        for (const char* t : threads) {
            SCOPED_TRACE(std::to_string(mb) + " MB, " + t);
            std::string home = makeTempDir();
            writeFile(home + "/.mirazhul.cfg", kDensest);
            Program p = launchLimited(home, mb << 20, {t});
            ASSERT_TRUE(waitForWindow(p, 60)) << programErrors(p);
            ASSERT_TRUE(waitForOutput(p, "rDist=960", 30)) << programErrors(p);
            settledPeak(p, 3.0, 120);                // the world built, frames drawn
            focusWindow(p);
            pressKey(p, "i");                        // mountainMaxH 26 -> 27
            EXPECT_TRUE(waitForOutput(p, "mtnH=6-27", 60)) << programErrors(p);
            pressKey(p, "Escape");
            EXPECT_EQ(waitForExit(p, 120), 0) << programErrors(p);
            EXPECT_EQ(programErrors(p), "");
            std::string saved = readFile(home + "/.mirazhul.cfg");
            EXPECT_NE(saved.find("mountainMaxH 27.00000\n"), std::string::npos) << saved;
            EXPECT_NE(saved.find("viewRadius 960.000\n"), std::string::npos) << saved;
        }
}

// Limits too tight for the renderer to start: Mesa may wait for ever inside
// the window's creation for threads the limit refused. A SIGTERM ends the
// process all the same, and a start that never flew leaves the settings
// as they were.
TEST(Memory, QuitSignalEndsAStartTheLimitHasStuck)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "a program built with AddressSanitizer cannot start under an address-space "
                    "limit: its shadow memory alone is terabytes of address space";
#endif
    const rlim_t megabytes[] = {300, 350, 400};
    for (rlim_t mb : megabytes) {
        SCOPED_TRACE(std::to_string(mb) + " MB");
        std::string home = makeTempDir();
        writeFile(home + "/.mirazhul.cfg", "maxArms 7\n");
        Program p = launchLimited(home, mb << 20);
        bool flew = waitForOutput(p, "rDist=", 10);   // false when stuck or ended
        bool signalled = !hasEnded(p);
        if (signalled) kill(p.pid, SIGTERM);
        int status = waitForExit(p, 60);
        EXPECT_NE(status, -1) << "still running a minute after SIGTERM";
        if (!flew) {
            EXPECT_EQ(readFile(home + "/.mirazhul.cfg"), "maxArms 7\n");
            // Ended by itself (the renderer could not start): one line of
            // its own and status 1, not a crash.
            if (!signalled) {
                EXPECT_EQ(status, 1) << programErrors(p);
                EXPECT_NE(programErrors(p).find("mirazhul: cannot start within the address-space limit of "),
                          std::string::npos) << programErrors(p);
            }
        }
    }
}
