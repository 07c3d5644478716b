// system/process_win32.cpp -- the standard streams and the console's quit
// events on Windows.
//
// Windows tells a console program of Ctrl+C, Ctrl+Break, its console being
// closed, the user logging off and the machine shutting down through a
// handler that runs on a thread of its own. For the first two the handler
// returns at once and the run goes on to its end. For the last three,
// Windows ends the process as soon as the handler returns (or a few
// seconds later): so the handler waits there, and the frame loop's own end,
// the save and the exit, ends the process, the waiting handler with it.
// A run that has not ended two seconds after the event is stuck in a call
// that never returns: the watchdog then ends the process, once a save under
// way is done.
#include "system/process.h"

#include <atomic>            // Required for: std::atomic
#include <cstdio>            // Required for: stdin, stdout, stderr, freopen()
#include <io.h>              // Required for: _fileno()
#include <windows.h>         // Required for: SetConsoleCtrlHandler(), CTRL_* events, Sleep(), CreateThread(), TerminateProcess()

// How long after a quit event the run may take to end, and how often the
// watchdog looks again while a save is under way.
static const DWORD kWatchdogMillis = 2000;
static const DWORD kSaveLookMillis = 10;
// The exit status of a process ended by the console's Ctrl+C.
static const UINT kControlCExit = 0xC000013A;

static std::atomic<bool> sgQuit(false);           // a quit event has come
static std::atomic<bool> sgDefaultsBack(false);   // the handler is gone again
static std::atomic<bool> sgWatched(false);        // the watchdog runs
static std::atomic<int>  sgSaving(0);             // saves under way

static DWORD WINAPI watchdog(LPVOID)
{
    Sleep(kWatchdogMillis);
    while (sgSaving.load() > 0) Sleep(kSaveLookMillis);
    TerminateProcess(GetCurrentProcess(), kControlCExit);
    return 0;
}

static BOOL WINAPI onConsoleEvent(DWORD event)
{
    switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
        sgQuit.store(true);
        if (!sgWatched.exchange(true)) {
            HANDLE t = CreateThread(nullptr, 64 * 1024, watchdog, nullptr, 0, nullptr);
            if (t) CloseHandle(t);
        }
        return TRUE;
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT:
        sgQuit.store(true);
        if (!sgWatched.exchange(true)) watchdog(nullptr);
        for (;;) Sleep(1000);   // until the run's exit ends this thread
    default:
        return FALSE;
    }
}

// A program started without a console or with a stream closed has no
// descriptor behind that stream (_fileno() below 0): it is opened on NUL, so
// that what is written there goes nowhere instead of failing.
void openMissingStandardStreams()
{
    FILE* streams[] = {stdin, stdout, stderr};
    for (int fd = 0; fd <= 2; fd++) {
        if (_fileno(streams[fd]) >= 0) continue;
        FILE* opened = freopen("NUL", fd == 0 ? "r" : "w", streams[fd]);
        (void)opened;
    }
}

void ignoreBrokenPipe()
{
    // Windows sends no signal for a pipe whose reader has gone: the write
    // fails and the program flies on.
}

void ignoreFileSizeSignal()
{
    // Nor one for a write past a file-size limit: Windows has no such limit.
}

void watchQuitSignals()
{
    SetConsoleCtrlHandler(onConsoleEvent, TRUE);
}

bool quitSignalled()
{
    if (!sgQuit.load()) return false;
    if (!sgDefaultsBack.exchange(true)) {
        // A second Ctrl+C during shutdown ends the program at once.
        SetConsoleCtrlHandler(onConsoleEvent, FALSE);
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
