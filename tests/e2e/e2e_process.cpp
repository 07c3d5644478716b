// The program started and ended in unlucky ways: by a signal, behind a pipe
// whose reader goes away, with standard output closed, and where the X
// display cannot be had. Each run that gets a window ends with status 0
// and the setting changed by a key in its file.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <vector>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include "e2e.h"
#include "texts.h"
#include "xserver.h"

namespace {

// The status line after I has raised mountainMaxH from 26 to 27.
const char* const kRaisedStatus =
    "\rterrainHue=0.075 mtnFreq=1.00 mtnRough=0.50 mtnH=6-27 cactusFreq=0.35 "
    "sizeVar=0.55 size=4.0-12.0 cactusHue=0.330 maxArms=5 rDist=128   ";

// The settings file of that run.
std::string raisedLines()
{
    std::string s = kDefaultLines;
    s.replace(s.find("mountainMaxH 26.00000"), 21, "mountainMaxH 27.00000");
    return s;
}

// Reads from fd until `lines` newlines have come (or the timeout); returns
// what was read.
std::string readLines(int fd, int lines, double timeout)
{
    std::string got;
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeout);
    while (std::chrono::steady_clock::now() < end) {
        int newlines = 0;
        for (char c : got) newlines += c == '\n';
        if (newlines >= lines) break;
        pollfd pfd = {fd, POLLIN, 0};
        if (poll(&pfd, 1, 100) <= 0) continue;
        char buf[256];
        ssize_t n = read(fd, buf, sizeof buf);
        if (n <= 0) break;
        got.append(buf, (size_t)n);
    }
    return got;
}

// An X server of its own without the GLX extension: returns its display
// (":N") and its process, or an empty display when it did not start.
std::string startServerWithoutGlx(pid_t* pid)
{
    int fds[2];
    if (pipe(fds) != 0) return "";
    *pid = fork();
    if (*pid == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        dup2(fds[1], 3);
        int null = open("/dev/null", O_RDWR);
        dup2(null, 0); dup2(null, 1); dup2(null, 2);
        execlp("Xvfb", "Xvfb", "-displayfd", "3", "-nolisten", "tcp", "-extension", "GLX",
               (char*)nullptr);
        _exit(127);
    }
    close(fds[1]);
    std::string number;
    char c;
    while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    return number.empty() ? "" : ":" + number;
}

// Starts the program with standard error on a pipe (*errFd its reading end)
// and its file size limited to `limit` bytes (as `prlimit --fsize`), the
// limit set in the forked child before it runs the program.
Program launchWithFileSizeLimit(const std::vector<std::string>& args, const std::string& home,
                                rlim_t limit, int* errFd)
{
    startWindowManager();           // not under the limit
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return Program();
    struct rlimit saved;
    getrlimit(RLIMIT_FSIZE, &saved);
    struct rlimit rl = saved;
    rl.rlim_cur = limit;
    setrlimit(RLIMIT_FSIZE, &rl);   // inherited by the child at its fork...
    Program p = launchProgramWithDescriptor(args, 2, fds[1], home);
    setrlimit(RLIMIT_FSIZE, &saved);  // ...and at once taken back from this process
    close(fds[1]);
    *errFd = fds[0];
    return p;
}

}  // namespace

// Ctrl-C, kill and a closed terminal end the run as the close button does:
// the shutdown newline ends the status line and the file holds the change.
TEST(Process, QuitSignalsSaveTheSettings)
{
    const int signals[] = {SIGINT, SIGTERM, SIGHUP};
    for (int sig : signals) {
        SCOPED_TRACE(strsignal(sig));
        Program p = startProgram();
        ASSERT_NE(p.window, 0u) << programErrors(p);
        pressKey(p, "i");
        ASSERT_TRUE(waitForOutput(p, kRaisedStatus, 30)) << programOutput(p);
        ASSERT_EQ(kill(p.pid, sig), 0);
        EXPECT_EQ(waitForExit(p, 30), 0);
        std::string out = programOutput(p);
        EXPECT_EQ(out.substr(out.size() - strlen(kRaisedStatus) - 1),
                  std::string(kRaisedStatus) + "\n");
        EXPECT_EQ(programErrors(p), "");
        EXPECT_EQ(readFile(p.home + "/.mirazhul.cfg"), raisedLines());
    }
}

// A timedemo ended by a signal still prints its statistics and saves nothing.
TEST(Process, SignalEndsATimedemoWithItsReport)
{
    std::string home = makeTempDir();
    Program p = launchProgram({"--timedemo=600"}, home);
    ASSERT_TRUE(waitForWindow(p, 60)) << programErrors(p);
    ASSERT_TRUE(waitForOutput(p, "rDist=", 30));
    ASSERT_EQ(kill(p.pid, SIGTERM), 0);
    EXPECT_EQ(waitForExit(p, 60), 0);
    std::string out = programOutput(p);
    EXPECT_NE(out.find("\n\ntimedemo: start-up build="), std::string::npos) << out;
    EXPECT_NE(out.find("\ntimedemo: frames="), std::string::npos) << out;
    EXPECT_EQ(out.back(), '\n');
    EXPECT_EQ(readFile(home + "/.mirazhul.cfg"), "");
}

// SIGTERM as the densest field at the farthest view starts to be built
// (seconds of work, many more on busy cores): the builders stop, the run
// ends as any quit does, with its save, and not one frame is drawn.
TEST(Process, QuitSignalDuringTheFirstBuildEndsTheRunBeforeAnyFrame)
{
    std::string home = makeTempDir(), dir = makeTempDir() + "/frames";
    writeFile(home + "/.mirazhul.cfg",
              "cactusFreq 1\ncactusSizeVar 0\ncactusMinSize 30\ncactusMaxSize 30\nmaxArms 12\n"
              "viewRadius 960\n");
    Program p = launchProgram({"--record=" + dir}, home);
    ASSERT_TRUE(waitForOutput(p, "rDist=960", 60)) << programErrors(p);
    ASSERT_EQ(kill(p.pid, SIGTERM), 0);
    EXPECT_EQ(waitForExit(p, 120), 0) << programErrors(p);
    int frames = 0;
    for (const std::string& name : namesIn(dir)) frames += name.compare(0, 6, "frame-") == 0;
    EXPECT_EQ(frames, 0);
    std::string saved = readFile(home + "/.mirazhul.cfg");
    EXPECT_NE(saved.find("cactusFreq 1.00000\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("viewRadius 960.000\n"), std::string::npos) << saved;
}

// A start stuck in a call that never returns (here the X connection's
// greeting, from a display that takes the connection and never answers; in
// life Mesa's context waiting for threads a tight address space refused) is
// ended by SIGTERM all the same, a moment later and without a save.
TEST(Process, QuitSignalEndsAStartStuckInACallThatNeverReturns)
{
    // A display number nobody serves, its socket listening but never read.
    mkdir("/tmp/.X11-unix", 01777);
    int display = 600 + (int)(getpid() % 300);
    std::string path = "/tmp/.X11-unix/X" + std::to_string(display);
    unlink(path.c_str());
    int silent = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(silent, 0);
    sockaddr_un addr = {};
    addr.sun_family = AF_UNIX;
    snprintf(addr.sun_path, sizeof addr.sun_path, "%s", path.c_str());
    ASSERT_EQ(bind(silent, (sockaddr*)&addr, sizeof addr), 0) << strerror(errno);
    ASSERT_EQ(listen(silent, 8), 0);

    std::string home = makeTempDir();
    writeFile(home + "/.mirazhul.cfg", "maxArms 7\n");
    Program p = launchProgram({}, home, true, {"DISPLAY=:" + std::to_string(display)});
    // It connects, and then waits for ever for the greeting.
    for (int i = 0; i < 500 && !hasEnded(p); i++) {
        std::string fds = shell("ls -l /proc/" + std::to_string(p.pid) + "/fd 2>/dev/null");
        if (fds.find("socket:") != std::string::npos) break;
        usleep(20000);
    }
    ASSERT_FALSE(hasEnded(p)) << programErrors(p);
    ASSERT_EQ(kill(p.pid, SIGTERM), 0);
    EXPECT_EQ(waitForExit(p, 60), 128 + SIGTERM) << "ended by the signal's default action";
    EXPECT_EQ(readFile(home + "/.mirazhul.cfg"), "maxArms 7\n");
    close(silent);
    unlink(path.c_str());
}

// `mirazhul | head -n 2`: once the reader has gone, the next status line
// fails quietly and the run goes on to its save.
TEST(Process, ConsoleWhoseReaderHasGoneCostsNothing)
{
    int fds[2];
    ASSERT_EQ(pipe2(fds, O_CLOEXEC), 0);
    Program p = launchProgramWithDescriptor({}, 1, fds[1]);
    close(fds[1]);
    ASSERT_TRUE(waitForWindow(p, 60)) << programErrors(p);
    std::string head = readLines(fds[0], 2, 30);
    EXPECT_EQ(head.rfind("mirazhul -- wire-mesh mirazhul flythrough\n", 0), 0u) << head;
    close(fds[0]);
    pressKey(p, "i");
    EXPECT_EQ(quitProgram(p), 0);
    EXPECT_EQ(programErrors(p), "");
    EXPECT_EQ(readFile(p.home + "/.mirazhul.cfg"), raisedLines());
}

// `mirazhul >&-`: the X connection must not take descriptor 1 and receive
// the banner; Escape still quits and saves.
TEST(Process, ClosedStandardOutputStillQuitsAndSaves)
{
    Program p = launchProgramWithDescriptor({}, 1, -1);
    ASSERT_TRUE(waitForWindow(p, 60)) << programErrors(p);
    pressKey(p, "i");
    EXPECT_EQ(quitProgram(p), 0);
    EXPECT_EQ(programErrors(p), "");
    EXPECT_EQ(readFile(p.home + "/.mirazhul.cfg"), raisedLines());
}

// When start-up fails, GLFW's reason follows the fixed text on a line of its
// own; the display's name is written with its control characters escaped.
TEST(Process, StartFailuresSayWhy)
{
    pid_t server = -1;
    std::string noGlx = startServerWithoutGlx(&server);
    ASSERT_FALSE(noGlx.empty());
    struct Case { const char* name; std::vector<std::string> env; std::string err; };
    const Case cases[] = {
        {"no DISPLAY", {}, "glfwInit failed\nX11: The DISPLAY environment variable is missing\n"},
        {"bad DISPLAY", {"DISPLAY=:98765"}, "glfwInit failed\nX11: Failed to open display :98765\n"},
        {"DISPLAY with a newline", {"DISPLAY=:9\n8"},
         "glfwInit failed\nX11: Failed to open display :9\\n8\n"},
        {"no GLX", {"DISPLAY=" + noGlx}, "window creation failed\nGLX: GLX extension not found\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string out, err;
        EXPECT_EQ(runProgram({}, &out, &err, "", c.env), 1);
        EXPECT_EQ(err, c.err);
        EXPECT_EQ(out, "");
    }
    kill(server, SIGTERM);
    waitpid(server, nullptr, 0);
}

// Under a file-size limit (ulimit -f) every write that reaches it fails with
// its reason instead of ending the program: the screenshot, the recorded
// frame and the save each say so in their own line, the flight goes on, and
// the settings on disk stay as they were, with no temporary file beside them.
TEST(Process, FileSizeLimitFailsTheWritesThatReachItWithTheirReasons)
{
    const std::string tooLarge = strerror(EFBIG);
    {
        std::string home = makeTempDir();
        std::string shots = home + "/shots";
        ASSERT_EQ(mkdir(shots.c_str(), 0755), 0);
        const std::string cfg = home + "/.mirazhul.cfg";
        writeFile(cfg, "cactusHue 0.5\n");
        int errFd = -1;
        // The settings' twelve lines are longer than 100 bytes, a picture much more.
        Program p = launchWithFileSizeLimit({"--shots=" + shots}, home, 100, &errFd);
        ASSERT_TRUE(waitForWindow(p, 60));
        pressKey(p, "p");
        std::string err = readLines(errFd, 1, 60);
        EXPECT_EQ(err, "screenshot could not be saved in " + shots + ": " + tooLarge + "\n");
        pressKey(p, "i");    // the flight goes on, and the save has a change to write
        EXPECT_EQ(quitProgram(p), 0);
        err += readLines(errFd, 1, 30);
        close(errFd);
        EXPECT_EQ(err.substr(err.find('\n') + 1),
                  "settings could not be saved to " + cfg + ": " + tooLarge + "\n");
        EXPECT_EQ(readFile(cfg), "cactusHue 0.5\n");
        EXPECT_EQ(namesIn(home), (std::vector<std::string>{".mirazhul.cfg", "shots"}));
        EXPECT_EQ(namesIn(shots), std::vector<std::string>{});
    }
    {
        std::string dir = makeTempDir();
        int errFd = -1;
        Program p = launchWithFileSizeLimit({"--timedemo=1", "--record=" + dir}, "", 100, &errFd);
        EXPECT_EQ(waitForExit(p, 600), 0);
        std::string err = readLines(errFd, 1, 5);
        close(errFd);
        EXPECT_EQ(err, "recording stopped: " + dir + "/frame-000001.png could not be written: " +
                           tooLarge + "\n");
        EXPECT_EQ(namesIn(dir), std::vector<std::string>{});
    }
}
