// A windowed program started with neither a console nor a standard error,
// as from the Explorer, still tells why it cannot start: its one line comes
// in a message box, and the exit status stays 1. As a screensaver (/s) it
// shows none, since nobody sits in front of it.
#include <gtest/gtest.h>

#include <string>
#include <windows.h>

#include "e2e.h"

namespace {

// mirazhul.exe, built beside the tests' folder, copied under `name` into a
// scratch folder.
std::wstring programCopy(const wchar_t* name)
{
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring dir(self);
    dir = dir.substr(0, dir.find_last_of(L"\\/"));
    std::string scratch = makeTempDir();
    std::wstring copy = std::wstring(scratch.begin(), scratch.end()) + L"\\" + name;
    EXPECT_TRUE(CopyFileW((dir + L"\\..\\mirazhul.exe").c_str(), copy.c_str(), FALSE));
    return copy;
}

// Starts the command with no console and no standard streams. The test
// gives up its own console first, so that the program finds none to take
// (the Explorer, which starts a double-clicked program, has none either).
PROCESS_INFORMATION startDetached(std::wstring command)
{
    FreeConsole();
    STARTUPINFOW si = {};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES;   // all three null, as the Explorer gives them
    PROCESS_INFORMATION pi = {};
    EXPECT_TRUE(CreateProcessW(nullptr, &command[0], nullptr, nullptr, TRUE, DETACHED_PROCESS, nullptr, nullptr,
                               &si, &pi));
    return pi;
}

// The message box titled "mirazhul" of the process, waited for up to
// `seconds`; null when none comes (or the process ends first).
HWND boxOf(const PROCESS_INFORMATION& pi, double seconds)
{
    for (double waited = 0; waited < seconds; waited += 0.1) {
        HWND box = nullptr;
        while ((box = FindWindowExW(nullptr, box, L"#32770", L"mirazhul")) != nullptr) {
            DWORD owner = 0;
            GetWindowThreadProcessId(box, &owner);
            if (owner == pi.dwProcessId) return box;
        }
        if (WaitForSingleObject(pi.hProcess, 100) == WAIT_OBJECT_0) return nullptr;
    }
    return nullptr;
}

// The texts of the box's static controls, one after another.
std::string textOf(HWND box)
{
    std::string all;
    HWND child = nullptr;
    while ((child = FindWindowExW(box, child, L"Static", nullptr)) != nullptr) {
        char text[512] = {};
        GetWindowTextA(child, text, sizeof text);
        all += text;
    }
    return all;
}

DWORD exitOf(const PROCESS_INFORMATION& pi)
{
    DWORD code = 259;
    if (WaitForSingleObject(pi.hProcess, 30000) != WAIT_OBJECT_0) TerminateProcess(pi.hProcess, 99);
    GetExitCodeProcess(pi.hProcess, &code);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return code;
}

TEST(WindowsStartFailure, ShowsItsLineInABoxWithoutConsoleButNotAsAScreensaver)
{
    std::wstring exe = programCopy(L"mirazhul.exe");
    PROCESS_INFORMATION pi = startDetached(L"\"" + exe + L"\" --no-such-option");
    HWND box = boxOf(pi, 30.0);
    ASSERT_NE(box, nullptr) << "no message box";
    EXPECT_EQ(textOf(box), "unknown arg: --no-such-option");
    PostMessageW(box, WM_COMMAND, IDOK, 0);
    EXPECT_EQ(exitOf(pi), 1u);

    std::wstring scr = programCopy(L"mirazhul.scr");
    pi = startDetached(L"\"" + scr + L"\" /s --no-such-option");
    EXPECT_EQ(boxOf(pi, 10.0), nullptr) << "a screensaver showed a message box";
    EXPECT_EQ(exitOf(pi), 1u);
}

}  // namespace
