// tests/support/scratch_win32.cpp -- scratch folders and the environment on Windows.
#include "scratch.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <io.h>
#include <windows.h>

// Folders and files get names built from the process id and a number, and a name already in use
// leads to the next number, up to 1000 tries. Running out of tries, or having no temporary folder,
// aborts the process.
std::string makeScratchDir(const char* stem)
{
    wchar_t base[MAX_PATH + 1];
    DWORD n = GetTempPathW(MAX_PATH + 1, base);
    // Zero means the call failed; a larger n is the length it would have needed, with base not
    // filled.
    if (n == 0 || n > MAX_PATH) { fprintf(stderr, "test support: no temporary folder\n"); abort(); }
    for (unsigned k = 0; k < 1000; k++) {
        std::wstring dir = std::wstring(base) + L"mirazhul-";
        for (const char* c = stem; *c; c++) dir += (wchar_t)*c;
        dir += L"-" + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(k);
        if (CreateDirectoryW(dir.c_str(), nullptr)) {
            int bytes = WideCharToMultiByte(CP_UTF8, 0, dir.c_str(), -1, nullptr, 0, nullptr, nullptr);
            std::string utf8((size_t)bytes, '\0');
            WideCharToMultiByte(CP_UTF8, 0, dir.c_str(), -1, &utf8[0], bytes, nullptr, nullptr);
            // The length -1 made the count include the terminating null, which is dropped here.
            utf8.resize((size_t)bytes - 1);
            return utf8;
        }
        // Only a taken name is worth another k; other errors end the search.
        if (GetLastError() != ERROR_ALREADY_EXISTS) break;
    }
    fprintf(stderr, "test support: no scratch folder\n");
    abort();
}

FILE* scratchFile()
{
    // Kept between calls, so a later file starts past the numbers already tried.
    static unsigned made = 0;
    wchar_t base[MAX_PATH + 1];
    DWORD n = GetTempPathW(MAX_PATH + 1, base);
    for (int attempt = 0; n > 0 && n <= MAX_PATH && attempt < 1000; attempt++) {
        std::wstring name = std::wstring(base) + L"mirazhul-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                            std::to_wstring(made++) + L".tmp";
        // CREATE_NEW refuses an existing file, and the delete-on-close flag ties the file's life
        // to its handle.
        HANDLE h = CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE |
                               FILE_SHARE_DELETE, nullptr, CREATE_NEW,
                               FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
        if (h == INVALID_HANDLE_VALUE) continue;
        int fd = _open_osfhandle((intptr_t)h, _O_RDWR | _O_BINARY);
        FILE* f = fd >= 0 ? _fdopen(fd, "w+b") : nullptr;
        // The stream now owns the descriptor and handle, so fclose also removes the file.
        if (f) return f;
        CloseHandle(h);
    }
    fprintf(stderr, "test support: no scratch file\n");
    abort();
}

void setEnvironment(const char* name, const char* value)
{
    _putenv_s(name, value ? value : "");
}
