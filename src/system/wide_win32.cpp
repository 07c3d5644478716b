// system/wide_win32.cpp -- UTF-8 and UTF-16, Windows errors as error numbers.
#include "system/wide_win32.h"

#include <cerrno>            // Required for: the error numbers
#include <windows.h>         // Required for: MultiByteToWideChar(), GetLastError(), ERROR_*

// Converts text between UTF-8 and UTF-16 and folds Windows error codes into errno values. Each
// conversion calls the system twice, to measure and then to fill, and a failed measurement yields
// an empty string, not an error.
std::wstring widePath(const std::string& path)
{
    if (path.empty()) return std::wstring();
    // The explicit length keeps the terminator out of n: the two bytes C3 A9 give n = 1.
    int n = MultiByteToWideChar(CP_UTF8, 0, path.data(), (int)path.size(), nullptr, 0);
    std::wstring wide((size_t)(n > 0 ? n : 0), L'\0');
    if (n > 0) MultiByteToWideChar(CP_UTF8, 0, path.data(), (int)path.size(), &wide[0], n);
    return wide;
}

std::string utf8Of(const std::wstring& wide)
{
    if (wide.empty()) return std::string();
    // CP_UTF8 requires the last two arguments to be null.
    int n = WideCharToMultiByte(CP_UTF8, 0, wide.data(), (int)wide.size(), nullptr, 0, nullptr, nullptr);
    std::string text((size_t)(n > 0 ? n : 0), '\0');
    if (n > 0) WideCharToMultiByte(CP_UTF8, 0, wide.data(), (int)wide.size(), &text[0], n, nullptr, nullptr);
    return text;
}

int errnoOf(unsigned long code)
{
    switch (code) {
    case ERROR_FILE_NOT_FOUND: case ERROR_PATH_NOT_FOUND: case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH: case ERROR_BAD_NET_NAME: case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
        return ENOENT;
    case ERROR_ACCESS_DENIED: case ERROR_PRIVILEGE_NOT_HELD: case ERROR_CANNOT_MAKE:
        return EACCES;
    // replaceThroughTemp() turns a denied move into a sharing violation when the target is held
    // open, so it arrives here as EBUSY instead of EACCES.
    case ERROR_SHARING_VIOLATION: case ERROR_LOCK_VIOLATION: case ERROR_USER_MAPPED_FILE:
        return EBUSY;
    case ERROR_FILE_EXISTS: case ERROR_ALREADY_EXISTS:
        return EEXIST;
    case ERROR_DISK_FULL: case ERROR_HANDLE_DISK_FULL:
        return ENOSPC;
    case ERROR_WRITE_PROTECT:
        return EROFS;
    case ERROR_FILENAME_EXCED_RANGE:
        return ENAMETOOLONG;
    case ERROR_DIRECTORY:
        return ENOTDIR;
    case ERROR_NOT_ENOUGH_MEMORY: case ERROR_OUTOFMEMORY:
        return ENOMEM;
    // Even code 0 lands here, so the result is never 0, which callers read as success.
    default:
        return EIO;
    }
}

// Call it straight after the failure, before another Windows call can overwrite the thread's last
// error.
int lastErrno()
{
    return errnoOf(GetLastError());
}
