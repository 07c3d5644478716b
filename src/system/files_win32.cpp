// system/files_win32.cpp -- files and folders on Windows.
//
// Paths arrive as UTF-8 and go to Windows as UTF-16, so that a profile
// folder or a recording folder with letters beyond ASCII works. The home
// directory is the user's profile folder; the pictures folder the shell's
// Pictures (FOLDERID_Pictures, wherever the user has moved it).
#include "system/files.h"

#include <cerrno>            // Required for: EACCES, EBUSY, ENOTDIR
#include <cstring>           // Required for: strerror()
#include <fcntl.h>           // Required for: _O_RDONLY
#include <io.h>              // Required for: _open_osfhandle(), _close()
#include <windows.h>         // Required for: CreateFileW(), GetFileAttributesW(), FindFirstFileW()...
#include <shlobj.h>          // Required for: SHGetKnownFolderPath(), FOLDERID_Profile, FOLDERID_Pictures

#include "system/wide_win32.h"   // Required for: widePath(), utf8Of(), lastErrno()

// The path of one of the shell's known folders, or "" when it names none.
static std::string knownFolder(REFKNOWNFOLDERID id)
{
    PWSTR folder = nullptr;
    std::string path;
    if (SHGetKnownFolderPath(id, 0, nullptr, &folder) == S_OK) path = utf8Of(folder);
    CoTaskMemFree(folder);
    return path;
}

std::string homeDirectory()
{
    return knownFolder(FOLDERID_Profile);
}

// The file at path opened with the given access, shared with every other
// opener as far as the access allows; INVALID_HANDLE_VALUE with the reason
// in GetLastError() when it cannot be.
static HANDLE openShared(const std::string& path, DWORD access)
{
    return CreateFileW(widePath(path).c_str(), access,
                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                       OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

// Whether the open handle is of a file on a disk (not a console, a pipe or
// a device such as NUL).
static bool onDisk(HANDLE h)
{
    return GetFileType(h) == FILE_TYPE_DISK;
}

FileFacts fileFacts(const std::string& path)
{
    FileFacts facts = {FILE_MISSING, false, 0};
    DWORD attributes = GetFileAttributesW(widePath(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return facts;
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
        facts.kind = FILE_DIRECTORY;
        return facts;
    }
    facts.readOnly = (attributes & FILE_ATTRIBUTE_READONLY) != 0;
    // Opening it for writing is the one test of everything that may refuse
    // a write: the read-only attribute, the file's security and another
    // program holding it open without sharing it.
    HANDLE h = openShared(path, FILE_WRITE_DATA);
    if (h == INVALID_HANDLE_VALUE) {
        facts.kind = FILE_REGULAR;
        facts.writeError = lastErrno();
        return facts;
    }
    facts.kind = onDisk(h) ? FILE_REGULAR : FILE_OTHER;
    CloseHandle(h);
    return facts;
}

FILE* openRegularFile(const char* path, bool* refused)
{
    *refused = false;
    HANDLE h = openShared(path, GENERIC_READ);
    if (h == INVALID_HANDLE_VALUE) {
        // Kept closed by its security, or by another program holding it
        // open without sharing it: either way this run never sees it.
        DWORD code = GetLastError();
        *refused = (code == ERROR_ACCESS_DENIED || code == ERROR_SHARING_VIOLATION) &&
                   !(GetFileAttributesW(widePath(path).c_str()) & FILE_ATTRIBUTE_DIRECTORY);
        return nullptr;
    }
    BY_HANDLE_FILE_INFORMATION info;
    if (!onDisk(h) || !GetFileInformationByHandle(h, &info) ||
        (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
        CloseHandle(h);
        return nullptr;
    }
    int fd = _open_osfhandle((intptr_t)h, _O_RDONLY);
    if (fd < 0) {
        CloseHandle(h);
        return nullptr;
    }
    FILE* f = _fdopen(fd, "r");
    if (!f) _close(fd);
    return f;
}

int makeDirectory(const char* dir)
{
    if (CreateDirectoryW(widePath(dir).c_str(), nullptr)) return 0;
    return GetLastError() == ERROR_ALREADY_EXISTS ? 0 : lastErrno();
}

int directoryWritable(const char* dir)
{
    DWORD attributes = GetFileAttributesW(widePath(dir).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return lastErrno();
    if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) return ENOTDIR;
    // A folder's security says whether it takes new files only to the one
    // who tries: a probe file, gone again when its handle closes.
    std::string probe = std::string(dir) + "/.mirazhul-probe-" + std::to_string(GetCurrentProcessId());
    HANDLE h = CreateFileW(widePath(probe).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                           FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (h == INVALID_HANDLE_VALUE) return GetLastError() == ERROR_FILE_EXISTS ? 0 : lastErrno();
    CloseHandle(h);
    return 0;
}

int listDirectory(const char* dir, std::vector<std::string>* names)
{
    names->clear();
    WIN32_FIND_DATAW found;
    HANDLE h = FindFirstFileW(widePath(std::string(dir) + "/*").c_str(), &found);
    if (h == INVALID_HANDLE_VALUE)
        return GetLastError() == ERROR_FILE_NOT_FOUND ? 0 : lastErrno();
    do names->push_back(utf8Of(found.cFileName));
    while (FindNextFileW(h, &found));
    FindClose(h);
    return 0;
}

void removeFile(const std::string& path)
{
    DeleteFileW(widePath(path).c_str());
}

std::string absolutePath(const std::string& path)
{
    std::wstring wide = widePath(path);
    DWORD size = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
    if (size == 0) return path;
    std::wstring whole(size, L'\0');
    DWORD length = GetFullPathNameW(wide.c_str(), size, &whole[0], nullptr);
    if (length == 0 || length >= size) return path;
    whole.resize(length);
    return utf8Of(whole);
}

void removeEmptyDirectory(const char* dir)
{
    RemoveDirectoryW(widePath(dir).c_str());
}

static const time_t kStaleAge = 60;   // seconds: no write of the program's runs that long

// Seconds since the epoch of a file time.
static time_t epochSeconds(const FILETIME& t)
{
    ULARGE_INTEGER ticks;   // 100 ns since 1601
    ticks.LowPart = t.dwLowDateTime;
    ticks.HighPart = t.dwHighDateTime;
    return (time_t)(ticks.QuadPart / 10000000ull - 11644473600ull);
}

void removeStaleFiles(const std::string& dir, time_t now,
                      const std::function<bool(const std::string& name)>& matches)
{
    WIN32_FIND_DATAW found;
    HANDLE h = FindFirstFileW(widePath(dir + "/*").c_str(), &found);
    if (h == INVALID_HANDLE_VALUE) return;
    do {
        // Links and folders are passed over, as the regular files alone are
        // the program's leftovers.
        if (found.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) continue;
        std::string name = utf8Of(found.cFileName);
        if (!matches(name)) continue;
        if (now - epochSeconds(found.ftLastWriteTime) > kStaleAge) DeleteFileW(widePath(dir + "/" + name).c_str());
    } while (FindNextFileW(h, &found));
    FindClose(h);
}

bool localTimeOf(time_t t, struct tm* local)
{
    return localtime_s(local, &t) == 0;
}

std::string reasonText(int reason)
{
    if (reason == EBUSY) return "another program has it open";
    return strerror(reason);
}

std::string picturesDirectory()
{
    std::string pictures = knownFolder(FOLDERID_Pictures);
    return fileFacts(pictures).kind == FILE_DIRECTORY ? pictures : "";
}
