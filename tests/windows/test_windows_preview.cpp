// mirazhul.scr /p HWND: the screensaver drawn in the preview box of the
// Screen Saver Settings dialog, here a window the test makes. The program
// puts a window of its own inside the box, covering it, draws the flight
// there, follows the box's size, and ends with status 0 when the box goes.
// (Under wine a GL child window of another process's window is drawn off
// the screen, so the pixels are not read here.)
#include <gtest/gtest.h>

#include <string>
#include <windows.h>

#include "e2e.h"

namespace {

// mirazhul.exe, built beside the tests' folder, copied as mirazhul.scr into
// a scratch folder: the name is what makes the program a screensaver.
std::wstring screensaverCopy()
{
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring dir(self);
    dir = dir.substr(0, dir.find_last_of(L"\\/"));
    std::wstring exe = dir + L"\\..\\mirazhul.exe";
    std::string scratch = makeTempDir();
    std::wstring scr(scratch.begin(), scratch.end());
    scr += L"\\mirazhul.scr";
    EXPECT_TRUE(CopyFileW(exe.c_str(), scr.c_str(), FALSE)) << "no mirazhul.exe beside the tests";
    return scr;
}

// Takes the test thread's window messages for `seconds`.
void pumpFor(double seconds)
{
    DWORD end = GetTickCount() + (DWORD)(seconds * 1000);
    while (GetTickCount() < end) {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
        Sleep(20);
    }
}

// The program's window inside the box, waited for up to `seconds`.
HWND previewChild(HWND box, double seconds)
{
    for (double waited = 0; waited < seconds; waited += 0.1) {
        HWND child = GetWindow(box, GW_CHILD);
        if (child) return child;
        pumpFor(0.1);
    }
    return nullptr;
}

TEST(WindowsPreview, DrawsInTheGivenWindowFollowsItsSizeAndEndsWhenItGoes)
{
    std::wstring scr = screensaverCopy();
    WNDCLASSW cls = {};
    cls.lpfnWndProc = DefWindowProcW;
    cls.hInstance = GetModuleHandleW(nullptr);
    cls.lpszClassName = L"preview box";
    RegisterClassW(&cls);
    HWND box = CreateWindowExW(0, cls.lpszClassName, L"preview box", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100,
                               320, 240, nullptr, nullptr, cls.hInstance, nullptr);
    ASSERT_NE(box, nullptr);
    RECT client;
    GetClientRect(box, &client);

    // As the dialog writes it: the handle in decimal after "/p".
    std::wstring command = L"\"" + scr + L"\" /p " + std::to_wstring((unsigned long long)(ULONG_PTR)box);
    // Its standard error into a file, to say why when it fails.
    std::wstring errPath = scr + L".err";
    SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
    HANDLE err = CreateFileW(errPath.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                             CREATE_ALWAYS, 0, nullptr);
    STARTUPINFOW si = {};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdError = si.hStdOutput = err;
    PROCESS_INFORMATION pi = {};
    ASSERT_TRUE(CreateProcessW(nullptr, &command[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si, &pi));
    CloseHandle(err);
    std::string errText(errPath.begin(), errPath.end());

    HWND child = previewChild(box, 30.0);
    ASSERT_NE(child, nullptr) << "no window of the program's inside the box: " << readFile(errText);
    RECT inner;
    GetClientRect(child, &inner);
    EXPECT_EQ(inner.right, client.right);
    EXPECT_EQ(inner.bottom, client.bottom);
    DWORD code = 0;
    EXPECT_TRUE(GetExitCodeProcess(pi.hProcess, &code));
    EXPECT_EQ(code, STILL_ACTIVE) << "the preview ended by itself";

    // The box grows: the program's window follows.
    SetWindowPos(box, nullptr, 0, 0, 400, 300, SWP_NOMOVE | SWP_NOZORDER);
    GetClientRect(box, &client);
    for (double waited = 0; waited < 10.0; waited += 0.1) {
        GetClientRect(child, &inner);
        if (inner.right == client.right && inner.bottom == client.bottom) break;
        pumpFor(0.1);
    }
    EXPECT_EQ(inner.right, client.right);
    EXPECT_EQ(inner.bottom, client.bottom);

    // The dialog closes: the preview ends, with status 0.
    DestroyWindow(box);
    DWORD waited = WaitForSingleObject(pi.hProcess, 30000);
    EXPECT_EQ(waited, WAIT_OBJECT_0) << "the preview did not end when its window went";
    if (waited != WAIT_OBJECT_0) TerminateProcess(pi.hProcess, 1);
    GetExitCodeProcess(pi.hProcess, &code);
    EXPECT_EQ(code, 0u);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
}

}  // namespace
