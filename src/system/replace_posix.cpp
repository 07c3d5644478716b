// system/replace_posix.cpp -- rewriting a small file so that it is never lost:
// through a temporary file renamed over it, or where it stands without ever
// cutting it short.
#include "system/replace.h"

#include <cerrno>            // Required for: errno, EINTR, ELOOP, EWOULDBLOCK
#include <cstdlib>           // Required for: mkostemp()
#include <ctime>             // Required for: nanosleep()
#include <vector>            // Required for: the link-reading buffer
#include <fcntl.h>           // Required for: open(), O_* flags
#include <sys/stat.h>        // Required for: lstat(), fstat(), fchmod(), umask()
#include <unistd.h>          // Required for: pwrite(), fsync(), fchown(), rename(), readlink()

static const int kMaxLinkHops = 40;        // as many as the kernel follows before ELOOP
static const int kLeaseWaitMs = 5000;      // how long a lease's holder may take to let go
static const int kLeaseRetryMs = 20;       // between two tries of the open

bool resolveLinks(std::string* path)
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

std::string directoryOf(const std::string& path)
{
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Writes all of text to fd from offset 0 on, then syncs it. A regular file
// takes the whole text in one write; the loop only finishes a short one.
// 0 or the errno of the failure.
static int writeAllAtStart(int fd, const std::string& text)
{
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = pwrite(fd, text.data() + done, text.size() - done, (off_t)done);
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

// Gives the new file fd the owner and group of the file it replaces, as far
// as this process may: root saving a user's file must leave it the user's.
// Where neither may be given the file stays this process's, as it was made.
static void copyOwner(int fd, const struct stat& old)
{
    struct stat now;
    if (fstat(fd, &now) != 0 || (now.st_uid == old.st_uid && now.st_gid == old.st_gid)) return;
    if (fchown(fd, old.st_uid, old.st_gid) == 0 || now.st_gid == old.st_gid) return;
    int groupOnly = fchown(fd, (uid_t)-1, old.st_gid);   // a group of ours, or nothing
    (void)groupOnly;
}

int replaceThroughTemp(const std::string& target, const std::string& text, const char* tempPrefix,
                       bool replacing, bool* noTemp)
{
    struct stat oldStat;
    const struct stat* old = replacing && stat(target.c_str(), &oldStat) == 0 ? &oldStat : nullptr;
    const std::string dir = directoryOf(target);
    std::string name = dir + "/" + tempPrefix + std::string(kTempRandomChars, 'X');
    int fd = mkostemp(&name[0], O_CLOEXEC);
    *noTemp = fd < 0;
    if (fd < 0) return errno;
    // The owner first: a change of owner clears the set-id bits of the mode.
    if (old) copyOwner(fd, *old);
    int err = fchmod(fd, old ? (old->st_mode & 07777) : newFileMode()) == 0 ? 0 : errno;
    if (!err) err = writeAllAtStart(fd, text);
    if (close(fd) != 0 && !err) err = errno;
    if (!err && rename(name.c_str(), target.c_str()) != 0) err = errno;
    if (err) {
        unlink(name.c_str());
        return err;
    }
    int dirFd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        fsync(dirFd);   // best effort: the rename is done either way
        close(dirFd);
    }
    return 0;
}

// Opens target for writing without blocking (a FIFO put in its place must
// not hang the save). Another process's lease on the file (an indexer, a
// file server's oplock or delegation) makes the open fail with EWOULDBLOCK
// and asks the holder to let go, which it does within moments: the open is
// tried again until then, for kLeaseWaitMs at most. -1 with errno on failure.
static int openForRewrite(const std::string& target)
{
    for (int waited = 0;; waited += kLeaseRetryMs) {
        int fd = open(target.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd >= 0 || errno != EWOULDBLOCK || waited >= kLeaseWaitMs) return fd;
        struct timespec pause = {0, kLeaseRetryMs * 1000000L};
        nanosleep(&pause, nullptr);
    }
}

int rewriteInPlace(const std::string& target, const std::string& text)
{
    int fd = openForRewrite(target);
    if (fd < 0) return errno;
    struct stat st;
    int err = 0;
    if (fstat(fd, &st) != 0) err = errno;
    else if (!S_ISREG(st.st_mode)) err = EINVAL;
    if (!err) {
        // Never shorter than the old text, so no byte of it outlives the new
        // one; the reader takes the trailing blanks as the whitespace they are.
        std::string padded = text;
        if ((off_t)padded.size() < st.st_size) {
            padded.resize((size_t)st.st_size - 1, ' ');
            padded += '\n';
        }
        err = writeAllAtStart(fd, padded);
    }
    if (close(fd) != 0 && !err) err = errno;
    return err;
}
