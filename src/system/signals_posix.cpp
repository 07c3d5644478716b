// system/signals_posix.cpp -- signals that end the run as the close button does.
#include "system/process.h"

#include <atomic>            // Required for: std::atomic (lock-free, safe in a handler)
#include <csignal>           // Required for: sigaction(), SIGINT, SIGTERM, SIGHUP, SIGPIPE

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

void ignoreBrokenPipe()
{
    signal(SIGPIPE, SIG_IGN);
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
