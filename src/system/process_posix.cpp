// system/process_posix.cpp -- the standard streams and the signals on a POSIX
// system: closed descriptors opened on /dev/null, SIGPIPE and SIGXFSZ
// ignored, and the quit signals ending the run as the close button does.
#include "system/process.h"

#include <atomic>            // Required for: std::atomic (lock-free, safe in a handler)
#include <cerrno>            // Required for: errno, EBADF, EINTR
#include <csignal>           // Required for: sigaction(), SIGINT, SIGTERM, SIGHUP, SIGPIPE, SIGXFSZ
#include <ctime>             // Required for: nanosleep()
#include <fcntl.h>           // Required for: open(), fcntl()
#include <limits.h>          // Required for: PTHREAD_STACK_MIN
#include <pthread.h>         // Required for: the watchdog's thread
#include <semaphore.h>       // Required for: sem_post() (safe in a handler), sem_wait()
#include <unistd.h>          // Required for: dup2(), close(), getpid()

// The signals that ask the program to quit: Ctrl-C, kill and logout, the
// terminal closed.
static const int kQuitSignals[] = {SIGINT, SIGTERM, SIGHUP};

// How long after a quit signal the run may take to end before the watchdog
// ends the process, and how often it looks again while a save is under way.
static const long kWatchdogMillis = 2000;
static const long kSaveLookMillis = 10;
// The watchdog's stack: it only waits.
static const size_t kWatchdogStack = 64 * 1024;

static std::atomic<bool> sgQuit(false);           // a quit signal has come
static std::atomic<int>  sgSignal(0);             // which one
static std::atomic<bool> sgDefaultsBack(false);   // the defaults are in place again
static std::atomic<int>  sgSaving(0);             // saves under way
static sem_t             sgWake;                  // posted by the handler
static bool              sgWatchdog = false;      // the watchdog waits on sgWake

// The handler: it records the signal and wakes the watchdog, nothing else.
// SA_RESETHAND has put the default action back for the same signal already.
static void onQuitSignal(int sig)
{
    sgSignal.store(sig);
    sgQuit.store(true);
    if (sgWatchdog) sem_post(&sgWake);
}

static void sleepMillis(long ms)
{
    struct timespec t = {ms / 1000, (ms % 1000) * 1000000L};
    while (nanosleep(&t, &t) != 0 && errno == EINTR) {}
}

// The watchdog: a run that has not ended kWatchdogMillis after the quit
// signal is stuck in a call that never returns (the GL's, most likely), so
// the signal takes its default action then -- once a save under way is done.
static void* watchdog(void*)
{
    while (sem_wait(&sgWake) != 0) {}
    sleepMillis(kWatchdogMillis);
    while (sgSaving.load() > 0) sleepMillis(kSaveLookMillis);
    // To the process, not to this thread, which blocks the quit signals.
    int sig = sgSignal.load();
    signal(sig, SIG_DFL);
    kill(getpid(), sig);
    return nullptr;
}

static void startWatchdog()
{
    if (sem_init(&sgWake, 0, 0) != 0) return;
    pthread_attr_t attr;
    if (pthread_attr_init(&attr) != 0) return;
    size_t least = (size_t)PTHREAD_STACK_MIN;
    pthread_attr_setstacksize(&attr, kWatchdogStack > least ? kWatchdogStack : least);
    pthread_attr_setdetachstate(&attr, PTHREAD_CREATE_DETACHED);
    // The watchdog takes none of the quit signals: they go to a thread that
    // runs the program.
    sigset_t quit, old;
    sigemptyset(&quit);
    for (int sig : kQuitSignals) sigaddset(&quit, sig);
    pthread_sigmask(SIG_BLOCK, &quit, &old);
    pthread_t t;
    sgWatchdog = pthread_create(&t, &attr, watchdog, nullptr) == 0;
    pthread_sigmask(SIG_SETMASK, &old, nullptr);
    pthread_attr_destroy(&attr);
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

void keepStartFailuresQuiet()
{
    // A terminal's program shows its failures on the terminal: no box.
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
    if (!sgWatchdog) startWatchdog();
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
    if (!sgDefaultsBack.exchange(true)) {
        for (int sig : kQuitSignals) {
            struct sigaction old = {};
            if (sigaction(sig, nullptr, &old) == 0 && old.sa_handler == onQuitSignal)
                signal(sig, SIG_DFL);
        }
    }
    return true;
}

void saveBegins()
{
    sgSaving.fetch_add(1);
}

void saveEnds()
{
    sgSaving.fetch_sub(1);
}
