// system/stdstreams_win32.cpp -- standard streams that were missing at start:
// the console of the program that started us, or nowhere.
//
// The program is a windowed one (no console of its own opens on a
// double-click), so started from cmd or PowerShell it has no standard
// streams unless they are redirected. It then takes its parent's console,
// so that --help, --version, the banner and the status line reach it.
// Without a parent console, standard input and output go to NUL, and
// standard error to a temporary file whose first line is shown in a
// message box at exit: a failure at start is then still seen.
#include "system/process.h"

#include <cstdio>            // Required for: stdin, stdout, stderr, freopen()
#include <fcntl.h>           // Required for: _O_WRONLY
#include <io.h>              // Required for: _fileno(), _open_osfhandle(), _dup2()
#include <string>            // Required for: the line shown
#include <windows.h>         // Required for: AttachConsole(), MessageBoxW(), the temporary file

static HANDLE ssErrors = INVALID_HANDLE_VALUE;   // standard error kept for the box
static bool   ssQuiet = false;                   // no box: a screensaver's run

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
