// tests/support/e2e.cpp -- launching, steering and watching the real program.
#include "e2e.h"

#include <cerrno>
#include <chrono>
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "scratch.h"
#include "xserver.h"

#ifndef MIRAZHUL_BIN
// execv does no PATH search, so a bare name like this one is looked up in the child's working
// directory, which launch has by then changed to its HOME. A path supplied by the build should be
// absolute for the same reason.
#define MIRAZHUL_BIN "mirazhul"
#endif

// The steady clock keeps the deadlines below unaffected by changes to the system time.
static double secondsNow()
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

static void sleepSeconds(double s)
{
    std::this_thread::sleep_for(std::chrono::duration<double>(s));
}

std::string programPath()
{
    return MIRAZHUL_BIN;
}

std::string makeTempDir()
{
    return makeScratchDir("test");
}

std::string programBinary() { return MIRAZHUL_BIN; }

// A file that cannot be opened reads as an empty string, so waitForOutput can poll a log before
// the child has created it.
std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void writeFile(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// A directory that cannot be opened gives an empty list, the same as an empty directory. readdir
// promises no order, hence the sort.
std::vector<std::string> namesIn(const std::string& dir)
{
    std::vector<std::string> names;
    if (DIR* d = opendir(dir.c_str())) {
        while (dirent* e = readdir(d)) {
            std::string n = e->d_name;
            if (n != "." && n != "..") names.push_back(n);
        }
        closedir(d);
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string shell(const std::string& command)
{
    std::string out;
    shellStatus(command, &out);
    return out;
}

// pclose waits for the command to end and yields its wait status; a command ended by a signal
// gives -1. Only standard output goes through the pipe, which is why callers redirect standard
// error themselves.
int shellStatus(const std::string& command, std::string* out)
{
    out->clear();
    FILE* p = popen(command.c_str(), "r");
    if (!p) return -1;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out->append(buf, n);
    int status = pclose(p);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Splits at the first '=', so "A=b=c" sets A to "b=c", "A=" sets it to an empty value and plain
// "A" removes it.
static void applyEnv(const std::vector<std::string>& env)
{
    for (const std::string& e : env) {
        size_t eq = e.find('=');
        if (eq == std::string::npos) unsetenv(e.c_str());
        else setenv(e.substr(0, eq).c_str(), e.substr(eq + 1).c_str(), 1);
    }
}

// Starts the program; descriptor fd of the child is then `with` (or closed
// for -1); fd -1 leaves the captured streams alone.
static Program launch(const std::vector<std::string>& args, const std::string& home,
                      bool withDisplay, const std::vector<std::string>& env, int fd, int with)
{
    if (withDisplay) startWindowManager();
    Program p;
    p.home = home.empty() ? makeTempDir() : home;
    std::string logs = makeTempDir();
    p.outPath = logs + "/stdout";
    p.errPath = logs + "/stderr";
    pid_t parent = getpid();
    p.pid = fork();
    if (p.pid == 0) {
        // The kernel kills the program when the thread that forked it ends, so an aborted test
        // leaves no program behind. The setting survives execv.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        // A parent that died before the prctl call would never trigger that signal; the changed
        // parent pid reveals this case.
        if (getppid() != parent) _exit(127);
        int in = open("/dev/null", O_RDONLY);
        int out = open(p.outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int err = open(p.errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(in, 0); dup2(out, 1); dup2(err, 2);
        // Comes after the log redirection so that it can override descriptors 0 to 2: fd 1 with
        // -1, for example, leaves the program without a standard output.
        if (fd >= 0) {
            if (with >= 0) dup2(with, fd);
            else close(fd);
        }
        setenv("HOME", p.home.c_str(), 1);
        if (!withDisplay) unsetenv("DISPLAY");
        // Applied last, so an entry in env can override the HOME and DISPLAY chosen above.
        applyEnv(env);
        if (chdir(p.home.c_str()) != 0 && chdir("/tmp") != 0) _exit(126);
        std::vector<char*> argv;
        argv.push_back((char*)MIRAZHUL_BIN);
        for (const std::string& a : args) argv.push_back((char*)a.c_str());
        argv.push_back(nullptr);
        execv(MIRAZHUL_BIN, argv.data());
        // Reached only when execv fails. _exit skips the exit handlers and stdio buffers copied
        // from the test process, which must not run or be flushed twice.
        _exit(127);
    }
    return p;
}

Program launchProgram(const std::vector<std::string>& args, const std::string& home,
                      bool withDisplay, const std::vector<std::string>& env)
{
    return launch(args, home, withDisplay, env, -1, -1);
}

// The child gets its own copy of `with` at the fork, so the caller may close its descriptor once
// this returns.
Program launchProgramWithDescriptor(const std::vector<std::string>& args, int fd, int with,
                                    const std::string& home)
{
    return launch(args, home, true, {}, fd, with);
}

// Collects the exit status once and keeps it in p.status; later calls return early, since the pid
// may then belong to another process. Death by signal becomes 128 plus its number, so SIGKILL
// gives 137.
static bool reap(Program& p, bool block)
{
    if (p.status >= 0) return true;
    int st = 0;
    pid_t r = waitpid(p.pid, &st, block ? 0 : WNOHANG);
    if (r != p.pid) return false;
    p.status = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
    return true;
}

int waitForExit(Program& p, double timeout)
{
    double end = secondsNow() + timeout;
    while (secondsNow() < end) {
        if (reap(p, false)) return p.status;
        sleepSeconds(0.02);
    }
    // The kill records 137 in p.status, while the caller gets -1 to tell a timeout from an exit.
    stopProgram(p);
    return -1;
}

// Also reaps an ended program, filling p.status.
bool hasEnded(Program& p)
{
    return reap(p, false);
}

void stopProgram(Program& p)
{
    if (p.pid > 0 && p.status < 0) {
        kill(p.pid, SIGKILL);
        // Blocks until the killed process is collected, leaving no zombie and making a second
        // stopProgram do nothing.
        reap(p, true);
    }
}

int runProgram(const std::vector<std::string>& args, std::string* out, std::string* err,
               const std::string& home, const std::vector<std::string>& env, double timeout)
{
    Program p = launchProgram(args, home, false, env);
    int st = waitForExit(p, timeout);
    if (out) *out = programOutput(p);
    if (err) *err = programErrors(p);
    return st;
}

Program startProgram(const std::string& config, const std::vector<std::string>& args)
{
    std::string home = makeTempDir();
    // Must be in place before the launch, as the program may read it on starting.
    if (!config.empty()) writeFile(home + "/.mirazhul.cfg", config);
    Program p = launchProgram(args, home);
    waitForWindow(p, 60);
    waitForOutput(p, "rDist=", 30);
    return p;
}

int quitProgram(Program& p)
{
    focusWindow(p);
    pressKey(p, "Escape");
    return waitForExit(p, 30);
}

std::string programOutput(const Program& p) { return readFile(p.outPath); }
std::string programErrors(const Program& p) { return readFile(p.errPath); }

// Searches everything printed since the launch, so text already there matches at once. The check
// runs at least once, even with a zero timeout.
bool waitForOutput(const Program& p, const std::string& text, double timeout)
{
    double end = secondsNow() + timeout;
    do {
        if (programOutput(p).find(text) != std::string::npos) return true;
        sleepSeconds(0.05);
    } while (secondsNow() < end);
    return false;
}

bool waitForWindow(Program& p, double timeout)
{
    double end = secondsNow() + timeout;
    std::string cmd = "xdotool search --onlyvisible --pid " + std::to_string(p.pid) +
                      " --name '^mirazhul$' 2>/dev/null | head -n 1";
    do {
        std::string id = shell(cmd);
        if (!id.empty()) {
            p.window = strtoul(id.c_str(), nullptr, 10);
            // The window is ready for keys once openbox has given it focus.
            focusWindow(p);
            return true;
        }
        // A program that ended early will never show a window, so there is no point in waiting out
        // the timeout.
        if (reap(p, false)) return false;
        sleepSeconds(0.1);
    } while (secondsNow() < end);
    return false;
}

void focusWindow(const Program& p)
{
    std::string id = std::to_string(p.window);
    shell("xdotool windowactivate --sync " + id + " >/dev/null 2>&1; xdotool windowfocus --sync " +
          id + " >/dev/null 2>&1");
}

// No window is named, so the key goes to whichever one has focus; call focusWindow first.
void pressKey(const Program& p, const std::string& keysym)
{
    (void)p;
    shell("xdotool key --clearmodifiers " + keysym + " 2>/dev/null");
}

// The key stays held until the matching keyUp.
void keyDown(const Program& p, const std::string& keysym)
{
    (void)p;
    shell("xdotool keydown " + keysym + " 2>/dev/null");
}

void keyUp(const Program& p, const std::string& keysym)
{
    (void)p;
    shell("xdotool keyup " + keysym + " 2>/dev/null");
}

// Only asks for the close; follow with waitForExit to see the program end.
void closeWindowPolitely(const Program& p)
{
    shell("wmctrl -i -c " + std::to_string(p.window) + " 2>/dev/null");
}

WindowGeometry windowGeometry(const Program& p)
{
    WindowGeometry g;
    std::string info = shell("xwininfo -id " + std::to_string(p.window) + " 2>/dev/null");
    // Finds the label and reads the number after it: "Width: 800" gives 800. A missing label gives
    // 0, so a failed xwininfo yields all zeros.
    auto field = [&](const char* name) {
        size_t at = info.find(name);
        return at == std::string::npos ? 0 : atoi(info.c_str() + at + strlen(name));
    };
    g.x = field("Absolute upper-left X:");
    g.y = field("Absolute upper-left Y:");
    g.w = field("Width:");
    g.h = field("Height:");
    return g;
}

// Reads a binary PPM (P6) as ImageMagick writes it.
static Image parsePpm(const std::string& data)
{
    Image img;
    std::istringstream in(data);
    std::string magic;
    int maxval = 0;
    in >> magic >> img.w >> img.h >> maxval;
    // A maxval of 255 means one byte per sample, which the buffer size below relies on. Empty
    // input from a failed command is rejected here too.
    if (magic != "P6" || img.w <= 0 || img.h <= 0 || maxval != 255) return Image();
    // Exactly one whitespace byte ends the header; skipping more could swallow pixels whose values
    // look like spaces.
    in.get();
    img.rgb.resize((size_t)img.w * img.h * 3);
    in.read((char*)img.rgb.data(), (std::streamsize)img.rgb.size());
    if (in.gcount() != (std::streamsize)img.rgb.size()) return Image();
    return img;
}

Image grabWindow(const Program& p)
{
    return parsePpm(shell("import -window " + std::to_string(p.window) +
                          " -depth 8 ppm:- 2>/dev/null"));
}

Image readImageFile(const std::string& path)
{
    return parsePpm(shell("convert '" + path + "' -depth 8 ppm:- 2>/dev/null"));
}

// pred never sees an empty grab. The deadline is checked between grabs, so a slow one can overrun
// it.
bool waitForImage(const Program& p, bool (*pred)(const Image&), double timeout, Image* last)
{
    double end = secondsNow() + timeout;
    Image img;
    do {
        img = grabWindow(p);
        if (img.w > 0 && pred(img)) {
            if (last) *last = img;
            return true;
        }
        sleepSeconds(0.2);
    } while (secondsNow() < end);
    if (last) *last = img;
    return false;
}
