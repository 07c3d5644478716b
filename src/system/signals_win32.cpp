// system/signals_win32.cpp -- the console's quit events end the run as the
// close button does.
//
// Windows tells a console program of Ctrl+C, Ctrl+Break, its console being
// closed, the user logging off and the machine shutting down through a
// handler that runs on a thread of its own. For the first two the handler
// returns at once and the run goes on to its end. For the last three,
// Windows ends the process as soon as the handler returns (or a few
// seconds later): so the handler waits there, and the frame loop's own end,
// the save and the exit, ends the process, the waiting handler with it.
//
// A windowed program hears of log-off and shut-down as window messages
// instead: a hidden window on a thread of its own takes them, and on the
// end of the session waits the same way, since Windows may end the process
// as soon as every window has answered.
#include "system/process.h"

#include <atomic>            // Required for: std::atomic
#include <windows.h>         // Required for: SetConsoleCtrlHandler(), CTRL_* events, Sleep(), the hidden window

static std::atomic<bool> sgQuit(false);          // a quit event has come
static bool              sgDefaultsBack = false; // the handler is gone again
static HANDLE            sgWindowMade = nullptr;  // set once the hidden window stands

static BOOL WINAPI onConsoleEvent(DWORD event)
{
    switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
        sgQuit.store(true);
        return TRUE;
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT:
        sgQuit.store(true);
        for (;;) Sleep(1000);   // until the run's exit ends this thread
    default:
        return FALSE;
    }
}

// The hidden window's messages: agreeing to the session's end, then
// holding it until the run has saved and exited.
static LRESULT CALLBACK onSessionMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_QUERYENDSESSION) return TRUE;
    if (message == WM_ENDSESSION && wParam) {
        sgQuit.store(true);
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
    if (!sgDefaultsBack) {
        // A second Ctrl+C during shutdown ends the program at once.
        sgDefaultsBack = true;
        SetConsoleCtrlHandler(onConsoleEvent, FALSE);
    }
    return true;
}
