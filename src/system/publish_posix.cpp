// system/publish_posix.cpp -- temporaries and hard links on a POSIX system.
#include "system/publish.h"

#include <cerrno>            // Required for: errno
#include <cstdlib>           // Required for: mkstemp()
#include <vector>            // Required for: the name being made
#include <sys/stat.h>        // Required for: fchmod(), umask()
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

int publishWithoutReplacing(const std::string& tmp, const std::string& path)
{
    // link, unlike rename, fails rather than replace a file that exists.
    return link(tmp.c_str(), path.c_str()) == 0 ? 0 : errno;
}
