// system/files_posix.cpp -- files and directories on a POSIX system.
#include "system/files.h"

#include <cerrno>            // Required for: errno, EACCES, EPERM, EEXIST, ENOTDIR
#include <cstdlib>           // Required for: getenv(), free()
#include <cstring>           // Required for: strerror()
#include <dirent.h>          // Required for: opendir(), readdir(), closedir(), dirfd()
#include <fcntl.h>           // Required for: open(), fstatat(), unlinkat(), O_* flags
#include <sys/stat.h>        // Required for: stat(), fstat(), mkdir()
#include <unistd.h>          // Required for: access(), close(), unlink(), rmdir(), getcwd()

std::string homeDirectory()
{
    const char* home = getenv("HOME");
    return home ? home : "";
}

FileFacts fileFacts(const std::string& path)
{
    FileFacts facts = {FILE_MISSING, false, 0};
    struct stat st;
    if (stat(path.c_str(), &st) != 0) return facts;
    facts.kind = S_ISREG(st.st_mode) ? FILE_REGULAR : S_ISDIR(st.st_mode) ? FILE_DIRECTORY : FILE_OTHER;
    facts.readOnly = (st.st_mode & 0222) == 0;
    facts.writeError = access(path.c_str(), W_OK) == 0 ? 0 : errno;
    return facts;
}

FILE* openRegularFile(const char* path, bool* refused)
{
    *refused = false;
    struct stat st;
    if (stat(path, &st) != 0 || !S_ISREG(st.st_mode)) return nullptr;
    int fd = open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0 && (errno == EACCES || errno == EPERM)) *refused = true;
    if (fd < 0) return nullptr;
    FILE* f = nullptr;
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) f = fdopen(fd, "r");
    if (!f) close(fd);
    return f;
}

int makeDirectory(const char* dir)
{
    return mkdir(dir, 0777) == 0 || errno == EEXIST ? 0 : errno;
}

int directoryWritable(const char* dir)
{
    struct stat st;
    if (stat(dir, &st) != 0) return errno;
    if (!S_ISDIR(st.st_mode)) return ENOTDIR;
    return access(dir, W_OK | X_OK) == 0 ? 0 : errno;
}

int listDirectory(const char* dir, std::vector<std::string>* names)
{
    names->clear();
    DIR* d = opendir(dir);
    if (!d) return errno;
    while (struct dirent* e = readdir(d)) names->push_back(e->d_name);
    closedir(d);
    return 0;
}

void removeFile(const std::string& path)
{
    unlink(path.c_str());
}

void removeEmptyDirectory(const char* dir)
{
    rmdir(dir);
}

static const time_t kStaleAge = 60;   // seconds: no write of the program's runs that long

void removeStaleFiles(const std::string& dir, time_t now,
                      const std::function<bool(const std::string& name)>& matches)
{
    DIR* d = opendir(dir.c_str());
    if (!d) return;
    while (dirent* e = readdir(d)) {
        if (!matches(e->d_name)) continue;
        struct stat st;
        if (fstatat(dirfd(d), e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) continue;
        if (now - st.st_mtime > kStaleAge) unlinkat(dirfd(d), e->d_name, 0);
    }
    closedir(d);
}

std::string absolutePath(const std::string& path)
{
    if (!path.empty() && path[0] == '/') return path;
    char* cwd = getcwd(nullptr, 0);   // as long as it needs
    if (!cwd) return path;
    std::string whole = cwd;
    free(cwd);
    if (whole.back() != '/') whole += '/';
    return whole + path;
}

bool localTimeOf(time_t t, struct tm* local)
{
    return localtime_r(&t, local) != nullptr;
}

std::string reasonText(int reason)
{
    return strerror(reason);
}
