// tests/support/xserver.cpp -- Xvfb and openbox for the test process.
#include "xserver.h"

#include <csignal>
#include <fcntl.h>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

// Xvfb and openbox run as child processes whose ids and display name are kept here for the whole
// test process. The server reports its display number through a pipe, and that number becomes
// DISPLAY, which openbox and wmctrl then inherit. An exit handler stops both children.
static pid_t       xPid = -1;
static pid_t       wmPid = -1;
static std::string xDisplay;

static void stopServers()
{
    // openbox is a client of the server, so it is stopped and reaped first.
    if (wmPid > 0) { kill(wmPid, SIGTERM); waitpid(wmPid, nullptr, 0); }
    if (xPid > 0)  { kill(xPid, SIGTERM);  waitpid(xPid, nullptr, 0); }
}

// Children die with the test process, even when it crashes.
static pid_t spawnChild(char* const argv[], int keepFd)
{
    pid_t parent = getpid();
    pid_t pid = fork();
    if (pid == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        // If the parent died before prctl took effect, no death signal would come, so the child
        // leaves by itself.
        if (getppid() != parent) _exit(127);
        int devnull = open("/dev/null", 0);
        if (devnull >= 0) { dup2(devnull, 0); }
        FILE* log = fopen("/dev/null", "w");
        if (log) { dup2(fileno(log), 1); dup2(fileno(log), 2); }
        // Descriptor 3 is the number given to Xvfb after -displayfd.
        if (keepFd >= 0 && keepFd != 3) { dup2(keepFd, 3); }
        execvp(argv[0], argv);
        _exit(127);
    }
    return pid;
}

std::string startXServer(int width, int height)
{
    // A later call gets the running server, whatever size it asks for.
    if (!xDisplay.empty()) return xDisplay;
    int fds[2];
    if (pipe(fds) != 0) { perror("pipe"); abort(); }
    std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    char* argv[] = {(char*)"Xvfb", (char*)"-displayfd", (char*)"3", (char*)"-screen", (char*)"0",
                    (char*)screen.c_str(), (char*)"-nolisten", (char*)"tcp", (char*)"-noreset",
                    (char*)"+extension", (char*)"GLX", nullptr};
    xPid = spawnChild(argv, fds[1]);
    // With this copy open, the read below would never see end of file if Xvfb died.
    close(fds[1]);
    std::string number;
    char c;
    while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (number.empty()) {
        fprintf(stderr, "test support: Xvfb did not start (is the package xvfb installed?)\n");
        abort();
    }
    xDisplay = ":" + number;
    setenv("DISPLAY", xDisplay.c_str(), 1);
    atexit(stopServers);
    return xDisplay;
}

void startWindowManager()
{
    // Sets DISPLAY before openbox starts.
    startXServer();
    if (wmPid > 0) return;
    char* argv[] = {(char*)"openbox", (char*)"--sm-disable", nullptr};
    wmPid = spawnChild(argv, -1);
    // openbox is ready when it owns the WM selection; wmctrl -m reports it.
    for (int i = 0; i < 100; i++) {
        // Polls up to 100 times, 50 ms apart: about five seconds plus wmctrl's own time.
        if (system("wmctrl -m >/dev/null 2>&1") == 0) return;
        usleep(50000);
    }
    fprintf(stderr, "test support: openbox did not start\n");
}
