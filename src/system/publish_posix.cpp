// system/publish_posix.cpp -- temporaries, and their final names given by a
// hard link, or where the file system has none, by a rename that cannot
// replace.
#include "system/publish.h"

#include <cerrno>            // Required for: errno
#include <cstdio>            // Required for: renameat2(), RENAME_NOREPLACE, rename()
#include <cstdlib>           // Required for: mkstemp()
#include <vector>            // Required for: the name being made
#include <fcntl.h>           // Required for: AT_FDCWD
#include <sys/stat.h>        // Required for: fchmod(), umask(), lstat()
#include <unistd.h>          // Required for: link(), unlink(), close()

static mode_t puUmask = 022;   // the process's umask, read once at start

void readCreationMask()
{
    puUmask = umask(0);
    umask(puUmask);
}

FILE* createTemporary(std::string* path)
{
    std::vector<char> made(path->begin(), path->end());
    made.push_back('\0');
    int fd = mkstemp(made.data());
    if (fd < 0) return nullptr;
    *path = made.data();
    fchmod(fd, 0666 & ~puUmask);
    FILE* f = fdopen(fd, "wb");
    if (!f) {
        int err = errno;
        close(fd);
        unlink(path->c_str());
        errno = err;
    }
    return f;
}

// The reasons a file system gives for having no such operation at all
// (FAT and exFAT refuse hard links with EPERM; FUSE and network mounts may
// answer ENOSYS or EOPNOTSUPP, and the kernel EINVAL for a flag it lacks).
static bool notOffered(int err)
{
    return err == EPERM || err == ENOSYS || err == EOPNOTSUPP || err == ENOTSUP || err == EINVAL;
}

int publishWithoutReplacing(const std::string& tmp, const std::string& path)
{
    // link, unlike rename, fails rather than replace a file that exists.
    if (link(tmp.c_str(), path.c_str()) == 0) return 0;
    int err = errno;
    if (!notOffered(err)) return err;
    if (renameat2(AT_FDCWD, tmp.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (!notOffered(errno)) return errno;
    // Neither is offered: a plain rename once the name is seen to be free.
    // Another writer could take the name in between; the program's own
    // writers never take one name twice.
    struct stat st;
    if (lstat(path.c_str(), &st) == 0) return EEXIST;
    if (errno != ENOENT) return errno;
    return rename(tmp.c_str(), path.c_str()) == 0 ? 0 : errno;
}
