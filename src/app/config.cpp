// app/config.cpp -- where the config file lives, reading it, writing it back.
//
// The file is twelve "key value" lines. Reading accepts any whitespace and
// stops at the first pair it cannot read. Writing never leaves a broken
// file behind: the lines go to a temporary file beside the config, which is
// synced and then renamed over it, so the old file stays whole until the
// new one is complete.
#include "app/settings.h"

#include <cerrno>            // Required for: errno, EACCES, EPERM, ELOOP
#include <cmath>             // Required for: std::isfinite()
#include <cstdio>            // Required for: FILE, fscanf(), snprintf(), fprintf()
#include <cstdlib>           // Required for: getenv()
#include <cstring>           // Required for: strcmp(), strlen(), strerror()
#include <string>            // Required for: the path, the file's text
#include <vector>            // Required for: the link-reading buffer
#include <fcntl.h>           // Required for: open(), O_* flags
#include <sys/stat.h>        // Required for: stat(), lstat(), fstat(), fchmod(), umask()
#include <unistd.h>          // Required for: close(), write(), fsync(), rename(), readlink()

static const int kMaxLinkHops = 40;   // as many as the kernel follows before ELOOP

// One float setting as the file names it.
struct FloatKey {
    const char* key;
    float*      field;
};

// In the order the file is written.
static const FloatKey kFloatKeys[] = {
    {"terrainHue",    &S.terrainHue},
    {"mountainFreq",  &S.mountainFreq},
    {"mountainRough", &S.mountainRough},
    {"mountainMinH",  &S.mountainMinH},
    {"mountainMaxH",  &S.mountainMaxH},
    {"cactusFreq",    &S.cactusFreq},
    {"cactusSizeVar", &S.cactusSizeVar},
    {"cactusMinSize", &S.cactusMinSize},
    {"cactusMaxSize", &S.cactusMaxSize},
    {"cactusHue",     &S.cactusHue},
};

const char* configPath()
{
    static std::string path;   // rebuilt at every call, however long HOME is
    const char* home = getenv("HOME");
    if (home && *home) path = std::string(home) + "/.mirazhul.cfg";
    else path = "mirazhul.cfg";
    return path.c_str();
}

// ---------------------------------------------------------------- reading

// Opens path for reading only when it is a regular file. Directories, FIFOs
// and devices are never opened for their content; O_NONBLOCK keeps a FIFO
// swapped in after the stat from stalling the start.
static FILE* openRegularFile(const char* path)
{
    struct stat st;
    if (stat(path, &st) != 0 || !S_ISREG(st.st_mode)) return nullptr;
    int fd = open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    FILE* f = nullptr;
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) f = fdopen(fd, "r");
    if (!f) close(fd);
    return f;
}

// Applies one pair read from the file. Values are taken as they stand,
// except those the program could not live with: a value that is not finite,
// or an arm count no int can hold, is passed over like an unknown key; the
// render distance is kept where the world around the camera still fits.
static void applyPair(const char* key, float v)
{
    if (!std::isfinite(v)) return;
    for (const FloatKey& k : kFloatKeys) {
        if (strcmp(key, k.key) == 0) {
            *k.field = v;
            return;
        }
    }
    if (strcmp(key, "maxArms") == 0) {
        if (v >= -2147483648.0f && v < 2147483648.0f) S.maxArms = (int)v;
    } else if (strcmp(key, "viewRadius") == 0) {
        if (v < kViewRadiusMin) g_viewRadius = kViewRadiusMin;
        else if (v > kViewRadiusMax) g_viewRadius = kViewRadiusMax;
        else g_viewRadius = v;
    }
}

void loadConfig()
{
    FILE* f = openRegularFile(configPath());
    if (!f) return;
    // A word is at most 63 characters; a longer one is cut there and the
    // number is looked for right after the cut. The offsets around the word
    // tell a word with a NUL byte inside from a key that merely begins it.
    char word[64];
    float value;
    int start = 0, end = 0;
    while (fscanf(f, " %n%63s%n%f", &start, word, &end, &value) == 2) {
        if ((size_t)(end - start) == strlen(word)) applyPair(word, value);
    }
    fclose(f);
}

// ---------------------------------------------------------------- writing

// The twelve lines of the file, in their fixed order.
static std::string configText()
{
    std::string text;
    char line[96];   // a float of any size with five decimals fits
    for (const FloatKey& k : kFloatKeys) {
        snprintf(line, sizeof line, "%s %.5f\n", k.key, *k.field);
        text += line;
    }
    snprintf(line, sizeof line, "maxArms %d\n", S.maxArms);
    text += line;
    snprintf(line, sizeof line, "viewRadius %.3f\n", g_viewRadius);
    text += line;
    return text;
}

// Follows symbolic links from *path to the file they finally name, so that a
// link (as dotfile managers make) stays a link and its target is replaced; a
// dangling link names the file to create. False, with errno, on a loop.
static bool resolveLinks(std::string* path)
{
    for (int hop = 0; hop < kMaxLinkHops; hop++) {
        struct stat st;
        if (lstat(path->c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return true;
        std::vector<char> buf(256);
        ssize_t n;
        while ((n = readlink(path->c_str(), buf.data(), buf.size())) == (ssize_t)buf.size())
            buf.resize(buf.size() * 2);
        if (n < 0) return false;
        std::string link(buf.data(), (size_t)n);
        size_t slash = path->rfind('/');
        if (link[0] == '/' || slash == std::string::npos) *path = link;
        else *path = path->substr(0, slash + 1) + link;
    }
    errno = ELOOP;
    return false;
}

// The directory that holds path, for syncing the rename into it.
static std::string directoryOf(const std::string& path)
{
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Writes all of text to fd; 0 or the errno of the failure.
static int writeAll(int fd, const std::string& text)
{
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        done += (size_t)n;
    }
    return fsync(fd) == 0 ? 0 : errno;
}

// The permission bits a newly created file gets from this process.
static mode_t newFileMode()
{
    mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

// Makes the temporary file for target: always the same name beside it, so a
// save cut short (the process killed mid-write) leaves at most one stray
// file, which the next save clears away. Each save writes its own inode, so
// even two savers at once never mix their lines. The descriptor, or -1.
static int createTemp(const std::string& name)
{
    const int flags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    int fd = open(name.c_str(), flags, 0600);
    if (fd < 0 && errno == EEXIST && unlink(name.c_str()) == 0) fd = open(name.c_str(), flags, 0600);
    return fd;
}

// Writes text to a temporary file beside target and renames it over target.
// 0 on success; otherwise the errno, with *noTemp telling whether it was the
// temporary file itself that could not be made.
static int replaceThroughTemp(const std::string& target, const std::string& text, mode_t mode,
                              bool* noTemp)
{
    const std::string name = target + ".saving";
    int fd = createTemp(name);
    *noTemp = fd < 0;
    if (fd < 0) return errno;
    int err = fchmod(fd, mode) == 0 ? 0 : errno;
    if (!err) err = writeAll(fd, text);
    if (close(fd) != 0 && !err) err = errno;
    if (!err && rename(name.c_str(), target.c_str()) != 0) err = errno;
    if (err) {
        unlink(name.c_str());
        return err;
    }
    int dir = open(directoryOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        fsync(dir);   // best effort: the rename is done either way
        close(dir);
    }
    return 0;
}

// Rewrites target where it stands, for a writable file in a directory that
// takes no new files. 0 or the errno of the failure.
static int writeInPlace(const std::string& target, const std::string& text)
{
    int fd = open(target.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return errno;
    struct stat st;
    int err = 0;
    if (fstat(fd, &st) != 0) err = errno;
    else if (!S_ISREG(st.st_mode)) err = EINVAL;
    else if (ftruncate(fd, 0) != 0) err = errno;
    if (!err) err = writeAll(fd, text);
    if (close(fd) != 0 && !err) err = errno;
    return err;
}

// Says on standard error that the settings were not saved, where and why.
static bool saveFailed(const std::string& where, const char* why)
{
    fprintf(stderr, "settings could not be saved to %s: %s\n", where.c_str(), why);
    return false;
}

bool saveConfig()
{
    std::string target = configPath();
    if (!resolveLinks(&target)) return saveFailed(target, strerror(errno));
    struct stat st;
    bool exists = stat(target.c_str(), &st) == 0;
    if (exists && S_ISDIR(st.st_mode)) return saveFailed(target, strerror(EISDIR));
    if (exists && !S_ISREG(st.st_mode)) return saveFailed(target, "not a regular file");
    // A config the user has made read-only stays as it is.
    if (exists && access(target.c_str(), W_OK) != 0) return saveFailed(target, strerror(errno));

    std::string text = configText();
    mode_t mode = exists ? (st.st_mode & 07777) : newFileMode();
    bool noTemp = false;
    int err = replaceThroughTemp(target, text, mode, &noTemp);
    // Only a directory that refuses new files sends the save in place: on a
    // full disk the old file must not be cut open.
    if (err && noTemp && exists && (err == EACCES || err == EPERM)) err = writeInPlace(target, text);
    if (err) return saveFailed(target, strerror(err));
    return true;
}
