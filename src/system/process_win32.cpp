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
//
// A windowed program hears of log-off and shut-down as window messages
// instead: a hidden window on a thread of its own takes them, and on the
// end of the session waits the same way, since Windows may end the process
// as soon as every window has answered.
//
// The program is a windowed one (no console of its own opens on a
// double-click), so started from cmd or PowerShell it has no standard
// streams unless they are redirected. It then takes its parent's console,
// so that --help, --version, the banner and the status line reach it.
// Without a parent console, standard input and output go to NUL, and
// standard error to a temporary file whose first line is shown in a
// message box at exit: a failure at start is then still seen.
#include "system/process.h"

#include <atomic>            // Required for: std::atomic
#include <cstdio>            // Required for: stdin, stdout, stderr
#include <fcntl.h>           // Required for: _O_WRONLY
#include <io.h>              // Required for: _fileno(), _open_osfhandle(), _dup2()
#include <string>            // Required for: the line shown
#include <windows.h>         // Required for: SetConsoleCtrlHandler(), CTRL_* events, Sleep(), CreateThread(),
                             // TerminateProcess(), the hidden window, AttachConsole(), MessageBoxW()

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
static HANDLE            sgWindowMade = nullptr;  // set once the hidden window stands
static HANDLE            ssErrors = INVALID_HANDLE_VALUE;   // standard error kept for the box
static bool              ssQuiet = false;                   // no box: a screensaver's run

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

// The hidden window's messages: agreeing to the session's end, then
// holding it until the run has saved and exited, as for a log-off event.
static LRESULT CALLBACK onSessionMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_QUERYENDSESSION) return TRUE;
    if (message == WM_ENDSESSION && wParam) {
        sgQuit.store(true);
        if (!sgWatched.exchange(true)) watchdog(nullptr);
        for (;;) Sleep(1000);   // until the run's exit ends this thread
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// The hidden window's thread: a top-level window (a message-only one hears
// no broadcasts) that is never shown, and its message loop.
static DWORD WINAPI watchSession(LPVOID)
{
    WNDCLASSW cls = {};
    cls.lpfnWndProc = onSessionMessage;
    cls.hInstance = GetModuleHandleW(nullptr);
    cls.lpszClassName = L"mirazhul session";
    bool made = RegisterClassW(&cls) &&
                CreateWindowExW(0, cls.lpszClassName, L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                cls.hInstance, nullptr);
    if (sgWindowMade) SetEvent(sgWindowMade);
    if (!made) return 0;
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchMessageW(&msg);
    return 0;
}

// Puts the descriptor `opened` behind the standard stream of number fd. A
// windowed program's C library leaves the three streams without a
// descriptor (-2) and refuses to reopen them (freopen() fails on a stream
// without one), so the stream is given its descriptor directly.
static void bindStream(FILE* stream, int fd, int opened)
{
    if (opened < 0) return;
    if (opened != fd) {
        if (_dup2(opened, fd) != 0) { _close(opened); return; }
        _close(opened);
    }
    stream->_file = fd;
    stream->_flag = fd == 0 ? _IOREAD : _IOWRT;
}

// A stream with no descriptor or no handle behind it.
static bool missing(FILE* stream, DWORD which)
{
    HANDLE h = GetStdHandle(which);
    return _fileno(stream) < 0 || h == nullptr || h == INVALID_HANDLE_VALUE;
}

// Standard error into a temporary file that goes when the process does.
static void keepErrorsForBox()
{
    wchar_t dir[MAX_PATH + 1], name[MAX_PATH + 1];
    if (!GetTempPathW(MAX_PATH + 1, dir) || !GetTempFileNameW(dir, L"mzh", 0, name)) return;
    HANDLE h = CreateFileW(name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                           nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (h == INVALID_HANDLE_VALUE) return;
    HANDLE mine = INVALID_HANDLE_VALUE;
    DuplicateHandle(GetCurrentProcess(), h, GetCurrentProcess(), &mine, 0, FALSE, DUPLICATE_SAME_ACCESS);
    if (mine == INVALID_HANDLE_VALUE) { CloseHandle(h); return; }
    int fd = _open_osfhandle((intptr_t)h, _O_WRONLY);
    if (fd < 0) { CloseHandle(h); CloseHandle(mine); return; }
    bindStream(stderr, 2, fd);
    if (_fileno(stderr) != 2) { CloseHandle(mine); return; }
    setvbuf(stderr, nullptr, _IONBF, 0);
    ssErrors = mine;
}

// At exit: the first line written on standard error, if any, in a box.
static void showErrorsInBox()
{
    if (ssErrors == INVALID_HANDLE_VALUE || ssQuiet) return;
    fflush(stderr);
    char text[1024];
    DWORD n = 0;
    SetFilePointer(ssErrors, 0, nullptr, FILE_BEGIN);
    if (!ReadFile(ssErrors, text, sizeof text - 1, &n, nullptr) || n == 0) return;
    std::string line(text, n);
    line = line.substr(0, line.find('\n'));
    if (line.empty()) return;
    std::wstring wide(line.size() + 1, L'\0');
    int w = MultiByteToWideChar(CP_UTF8, 0, line.c_str(), (int)line.size(), &wide[0], (int)line.size());
    wide.resize(w > 0 ? (size_t)w : 0);
    MessageBoxW(nullptr, wide.c_str(), L"mirazhul", MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
}

void openMissingStandardStreams()
{
    FILE* streams[] = {stdin, stdout, stderr};
    const DWORD handles[] = {STD_INPUT_HANDLE, STD_OUTPUT_HANDLE, STD_ERROR_HANDLE};
    bool any = false;
    for (int fd = 0; fd <= 2; fd++) any = any || missing(streams[fd], handles[fd]);
    bool console = any && AttachConsole(ATTACH_PARENT_PROCESS);
    for (int fd = 0; fd <= 2; fd++) {
        if (!missing(streams[fd], handles[fd])) continue;
        if (fd == 2 && !console) {
            keepErrorsForBox();
            if (ssErrors != INVALID_HANDLE_VALUE) continue;
        }
        const char* to = console ? (fd == 0 ? "CONIN$" : "CONOUT$") : "NUL";
        bindStream(streams[fd], fd, _open(to, fd == 0 ? _O_RDONLY : _O_WRONLY));
    }
    if (ssErrors != INVALID_HANDLE_VALUE) atexit(showErrorsInBox);
}

void keepStartFailuresQuiet()
{
    ssQuiet = true;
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
    // The thread is waited for until its window stands: a process that
    // ends while another of its threads is making a window can hang in
    // its exit (seen under wine).
    sgWindowMade = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HANDLE thread = CreateThread(nullptr, 0, watchSession, nullptr, 0, nullptr);
    if (thread && sgWindowMade) WaitForSingleObject(sgWindowMade, 5000);
    if (thread) CloseHandle(thread);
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
