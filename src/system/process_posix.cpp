// system/process_posix.cpp -- the standard streams and the signals on a POSIX
// system: closed descriptors opened on /dev/null, SIGPIPE and SIGXFSZ
// ignored, and the quit signals ending the run as the close button does.
#include "system/process.h"

#include <atomic>            // Required for: std::atomic (lock-free, safe in a handler)
#include <cerrno>            // Required for: errno, EBADF
#include <csignal>           // Required for: sigaction(), SIGINT, SIGTERM, SIGHUP, SIGPIPE, SIGXFSZ
#include <fcntl.h>           // Required for: open(), fcntl()
#include <unistd.h>          // Required for: dup2(), close()

// The signals that ask the program to quit: Ctrl-C, kill and logout, the
// terminal closed.
static const int kQuitSignals[] = {SIGINT, SIGTERM, SIGHUP};

static std::atomic<bool> sgQuit(false);        // a quit signal has come
static bool              sgDefaultsBack = false;  // the defaults are in place again

// The handler: it records the signal and nothing else. SA_RESETHAND has put
// the default action back for the same signal already.
static void onQuitSignal(int)
{
    sgQuit.store(true);
}

// Opens each closed standard descriptor on /dev/null. open() takes the
// lowest free number, which is the descriptor itself once those below it
// are open; should it not be, the stream is moved onto its number.
void openMissingStandardStreams()
{
    for (int fd = 0; fd <= 2; fd++) {
        if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        int opened = open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
        if (opened < 0 || opened == fd) continue;
        dup2(opened, fd);
        close(opened);
    }
}

void ignoreBrokenPipe()
{
    signal(SIGPIPE, SIG_IGN);
}

void ignoreFileSizeSignal()
{
    signal(SIGXFSZ, SIG_IGN);
}

void watchQuitSignals()
{
    struct sigaction act = {};
    act.sa_handler = onQuitSignal;
    act.sa_flags = SA_RESETHAND | SA_RESTART;
    sigemptyset(&act.sa_mask);
    for (int sig : kQuitSignals) {
        struct sigaction old = {};
        if (sigaction(sig, nullptr, &old) != 0 || old.sa_handler == SIG_IGN) continue;
        sigaction(sig, &act, nullptr);
    }
}

bool quitSignalled()
{
    if (!sgQuit.load()) return false;
    if (!sgDefaultsBack) {
        sgDefaultsBack = true;
        for (int sig : kQuitSignals) {
            struct sigaction old = {};
            if (sigaction(sig, nullptr, &old) == 0 && old.sa_handler == onQuitSignal)
                signal(sig, SIG_DFL);
        }
    }
    return true;
}
