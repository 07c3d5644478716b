// system/notice_win32.cpp -- a note in a message box.
#include "system/notice.h"

#include <cstring>           // Required for: strlen()
#include <string>            // Required for: std::wstring
#include <windows.h>         // Required for: MessageBoxW(), MultiByteToWideChar()

void showNotice(const char* text)
{
    int n = (int)strlen(text);
    std::wstring wide((size_t)n + 1, L'\0');
    int w = MultiByteToWideChar(CP_UTF8, 0, text, n, &wide[0], n + 1);
    wide.resize(w > 0 ? (size_t)w : 0);
    MessageBoxW(nullptr, wide.c_str(), L"mirazhul screensaver", MB_OK | MB_ICONINFORMATION);
}
