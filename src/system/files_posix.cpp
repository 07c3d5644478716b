// system/files_posix.cpp -- files and directories on a POSIX system; the
// pictures folder of a freedesktop user (XDG_PICTURES_DIR from
// user-dirs.dirs, else ~/Pictures).
#include "system/files.h"

#include <cerrno>            // Required for: errno, EACCES, EPERM, EEXIST, ENOTDIR
#include <cstdio>            // Required for: fdopen(), fread(), fclose()
#include <cstdlib>           // Required for: getenv(), free()
#include <cstring>           // Required for: strerror()
#include <sstream>           // Required for: splitting user-dirs.dirs into lines
#include <dirent.h>          // Required for: opendir(), readdir(), closedir(), dirfd()
#include <fcntl.h>           // Required for: open(), fstatat(), unlinkat(), O_* flags
#include <sys/stat.h>        // Required for: stat(), fstat(), mkdir()
#include <unistd.h>          // Required for: access(), close(), unlink(), rmdir(), getcwd()

// Answers the program's questions about files with direct POSIX calls, mostly handing failures
// back as errno values or empty results. No state is kept between calls, and the directory and
// file handles opened here are closed again, except the stream that openRegularFile() gives its
// caller.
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
    // Tests the three write bits alone: 0444 is read-only, 0644 is not. access() below can still
    // succeed for root on a 0444 file, so the two answers may differ.
    facts.readOnly = (st.st_mode & 0222) == 0;
    facts.writeError = access(path.c_str(), W_OK) == 0 ? 0 : errno;
    return facts;
}

FILE* openRegularFile(const char* path, bool* refused)
{
    *refused = false;
    struct stat st;
    if (stat(path, &st) != 0 || !S_ISREG(st.st_mode)) return nullptr;
    // The path may have changed since stat(); O_NONBLOCK makes opening a FIFO without a writer
    // return at once.
    int fd = open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0 && (errno == EACCES || errno == EPERM)) *refused = true;
    if (fd < 0) return nullptr;
    FILE* f = nullptr;
    // Checks the opened descriptor itself, which a later rename cannot swap. Once fdopen()
    // succeeds the stream owns fd, so only failure closes it here.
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
    // Adding an entry takes both write and search permission on the directory.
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
        // A file exactly 60 seconds old stays and one of 61 goes; a change time ahead of now gives
        // a negative age and stays.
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

// The most user-dirs.dirs may hold: a handful of folders of at most PATH_MAX
// bytes each, with room to spare. A larger file is none the desktop wrote.
static const size_t kUserDirsMaxBytes = 64 * 1024;

// Whether path names a directory (links followed).
static bool isDirectory(const std::string& path)
{
    struct stat st;
    return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The whole of user-dirs.dirs when it is a regular file (a FIFO in its place
// must not stall the start) of at most kUserDirsMaxBytes; else "".
static std::string readUserDirs(const std::string& file)
{
    bool refused;
    FILE* f = openRegularFile(file.c_str(), &refused);
    if (!f) return "";
    std::string text(kUserDirsMaxBytes + 1, '\0');
    text.resize(fread(&text[0], 1, text.size(), f));
    fclose(f);
    return text.size() > kUserDirsMaxBytes ? "" : text;
}

// The value of XDG_PICTURES_DIR in the file: the line
// XDG_PICTURES_DIR="$HOME/Pictures" (or an absolute path) as the desktop's
// xdg-user-dirs writes it, with "$HOME" put in; "" when there is none.
static std::string configuredPictures(const std::string& file, const std::string& home)
{
    std::istringstream in(readUserDirs(file));
    std::string line, value;
    const std::string key = "XDG_PICTURES_DIR=\"";
    while (std::getline(in, line)) {
        if (line.compare(0, key.size(), key) != 0 || line.size() < key.size() + 1 || line.back() != '"')
            continue;
        value = line.substr(key.size(), line.size() - key.size() - 1);
    }
    if (value.compare(0, 5, "$HOME") == 0 && (value.size() == 5 || value[5] == '/'))
        return home.empty() ? "" : home + value.substr(5);
    return !value.empty() && value[0] == '/' ? value : "";
}

std::string picturesDirectory()
{
    const std::string home = homeDirectory();
    const char* configVar = getenv("XDG_CONFIG_HOME");
    std::string config = configVar && configVar[0] == '/' ? configVar
                         : home.empty()                    ? ""
                                                           : home + "/.config";
    if (!config.empty()) {
        std::string pictures = configuredPictures(config + "/user-dirs.dirs", home);
        if (isDirectory(pictures)) return pictures;
    }
    if (!home.empty() && isDirectory(home + "/Pictures")) return home + "/Pictures";
    return "";
}
