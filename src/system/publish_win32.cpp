// system/publish_win32.cpp -- temporaries and their final names on Windows.
//
// The final name is given with a hard link (CreateHardLinkW), which fails
// rather than replace a file; on a file system without hard links (FAT on a
// USB stick, say) the temporary is moved to its final name instead, with a
// move that never replaces either.
#include "system/publish.h"

#include <cerrno>            // Required for: errno
#include <fcntl.h>           // Required for: _O_BINARY, _O_WRONLY
#include <io.h>              // Required for: _open_osfhandle(), _close()
#include <windows.h>         // Required for: CreateFileW(), CreateHardLinkW(), MoveFileExW()

#include "system/wide_win32.h"   // Required for: widePath(), lastErrno(), errnoOf()

void readCreationMask()
{
    // New files take the folder's permissions: there is no mask to read.
}

FILE* createTemporary(std::string* path)
{
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    static unsigned long long seed = GetTickCount64() ^ ((unsigned long long)GetCurrentProcessId() << 32);
    const std::string stem = path->substr(0, path->size() - 6);   // less the "XXXXXX"
    for (int attempt = 0; attempt < 100; attempt++) {
        std::string name = stem;
        for (int k = 0; k < 6; k++) {
            seed = seed * 6364136223846793005ull + 1442695040888963407ull;
            name += kLetters[(seed >> 33) % (sizeof kLetters - 1)];
        }
        HANDLE h = CreateFileW(widePath(name).c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
        if (h == INVALID_HANDLE_VALUE) {
            if (GetLastError() == ERROR_FILE_EXISTS) continue;
            errno = lastErrno();
            return nullptr;
        }
        *path = name;
        int fd = _open_osfhandle((intptr_t)h, _O_WRONLY | _O_BINARY);
        FILE* f = fd < 0 ? nullptr : _fdopen(fd, "wb");
        if (!f) {
            if (fd < 0) CloseHandle(h);
            else _close(fd);
            DeleteFileW(widePath(name).c_str());
            errno = EIO;
        }
        return f;
    }
    errno = EEXIST;
    return nullptr;
}

int publishWithoutReplacing(const std::string& tmp, const std::string& path)
{
    if (CreateHardLinkW(widePath(path).c_str(), widePath(tmp).c_str(), nullptr)) return 0;
    DWORD code = GetLastError();
    if (code != ERROR_INVALID_FUNCTION && code != ERROR_NOT_SUPPORTED) return errnoOf(code);
    // No hard links here: a move without MOVEFILE_REPLACE_EXISTING fails
    // just as the link does when the name is taken.
    return MoveFileExW(widePath(tmp).c_str(), widePath(path).c_str(), MOVEFILE_WRITE_THROUGH) ? 0 : lastErrno();
}
