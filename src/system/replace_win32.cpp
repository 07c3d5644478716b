// system/replace_win32.cpp -- rewriting a small file so that it is never lost,
// on Windows: through a new temporary file moved over it, or where it
// stands without ever cutting it short.
//
// The temporary is created with CREATE_NEW (never an existing file), its
// text flushed to the disk (FlushFileBuffers), then moved over the target
// with MoveFileExW(MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH): one
// step that leaves either the old file or the new one. Windows refuses that
// move while another program holds the target open without sharing its
// deletion; the old file then stays whole and the temporary is removed.
// Windows' symbolic links to a settings file are rare: a path is taken as
// it stands.
#include "system/replace.h"

#include <cerrno>            // Required for: EBUSY
#include <windows.h>         // Required for: CreateFileW(), WriteFile(), MoveFileExW()...

#include "system/wide_win32.h"   // Required for: widePath(), lastErrno(), errnoOf()

bool resolveLinks(std::string*)
{
    return true;
}

std::string directoryOf(const std::string& path)
{
    size_t slash = path.find_last_of("/\\");
    if (slash == std::string::npos) return ".";
    if (slash == 0) return path.substr(0, 1);
    if (slash == 2 && path[1] == ':') return path.substr(0, 3);   // "C:\" keeps its separator
    return path.substr(0, slash);
}

// Writes all of text to h from offset 0 on, then flushes it to the disk.
// 0 or the errno of the failure.
static int writeAllAtStart(HANDLE h, const std::string& text)
{
    LARGE_INTEGER start = {};
    if (!SetFilePointerEx(h, start, nullptr, FILE_BEGIN)) return lastErrno();
    size_t done = 0;
    while (done < text.size()) {
        DWORD wrote = 0;
        DWORD chunk = (DWORD)(text.size() - done);
        if (!WriteFile(h, text.data() + done, chunk, &wrote, nullptr)) return lastErrno();
        done += wrote;
    }
    return FlushFileBuffers(h) ? 0 : lastErrno();
}

// A new file in dir named tempPrefix and six letters or digits;
// INVALID_HANDLE_VALUE, with the reason in GetLastError(), when none can be
// made.
static HANDLE createTemp(const std::string& dir, const char* tempPrefix, std::string* name)
{
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    unsigned long long seed = GetTickCount64() ^ ((unsigned long long)GetCurrentProcessId() << 32);
    for (int attempt = 0; attempt < 100; attempt++) {
        std::string letters;
        for (int k = 0; k < kTempRandomChars; k++) {
            seed = seed * 6364136223846793005ull + 1442695040888963407ull;
            letters += kLetters[(seed >> 33) % (sizeof kLetters - 1)];
        }
        *name = dir + "/" + tempPrefix + letters;
        HANDLE h = CreateFileW(widePath(*name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
        if (h != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS) return h;
    }
    return INVALID_HANDLE_VALUE;
}

// Whether another program holds the file at path open without letting it be
// removed or replaced: Windows then refuses the move over it as a denied
// access, which this tells apart from the file's own security.
static bool heldAgainstRemoval(const std::string& path)
{
    HANDLE h = CreateFileW(widePath(path).c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                           nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h != INVALID_HANDLE_VALUE) {
        CloseHandle(h);
        return false;
    }
    return GetLastError() == ERROR_SHARING_VIOLATION;
}

int replaceThroughTemp(const std::string& target, const std::string& text, const char* tempPrefix,
                       bool replacing, bool* noTemp)
{
    std::string name;
    HANDLE h = createTemp(directoryOf(target), tempPrefix, &name);
    *noTemp = h == INVALID_HANDLE_VALUE;
    if (*noTemp) return lastErrno();
    int err = writeAllAtStart(h, text);
    if (!CloseHandle(h) && !err) err = lastErrno();
    if (!err) {
        // The new file keeps what the old one showed of itself (hidden, say).
        DWORD old = replacing ? GetFileAttributesW(widePath(target).c_str()) : INVALID_FILE_ATTRIBUTES;
        if (old != INVALID_FILE_ATTRIBUTES)
            SetFileAttributesW(widePath(name).c_str(), old & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE |
                                                              FILE_ATTRIBUTE_NOT_CONTENT_INDEXED));
        DWORD flags = MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH;
        if (!MoveFileExW(widePath(name).c_str(), widePath(target).c_str(), flags)) {
            DWORD code = GetLastError();
            if (code == ERROR_ACCESS_DENIED && replacing && heldAgainstRemoval(target))
                code = ERROR_SHARING_VIOLATION;
            err = errnoOf(code);
        }
    }
    if (err) DeleteFileW(widePath(name).c_str());
    return err;
}

int rewriteInPlace(const std::string& target, const std::string& text)
{
    HANDLE h = CreateFileW(widePath(target).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                           nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return lastErrno();
    LARGE_INTEGER size = {};
    int err = 0;
    if (GetFileType(h) != FILE_TYPE_DISK) err = EINVAL;
    else if (!GetFileSizeEx(h, &size)) err = lastErrno();
    if (!err) {
        // Never shorter than the old text, so no byte of it outlives the new
        // one; the reader takes the trailing blanks as the whitespace they are.
        std::string padded = text;
        if ((long long)padded.size() < size.QuadPart) {
            padded.resize((size_t)size.QuadPart - 1, ' ');
            padded += '\n';
        }
        err = writeAllAtStart(h, padded);
    }
    if (!CloseHandle(h) && !err) err = lastErrno();
    return err;
}
