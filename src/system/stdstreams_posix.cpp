// system/stdstreams_posix.cpp -- standard streams that were closed at start.
#include "system/process.h"

#include <cerrno>            // Required for: errno, EBADF
#include <fcntl.h>           // Required for: open(), fcntl()
#include <unistd.h>          // Required for: dup2(), close()

// Opens each closed standard descriptor on /dev/null. open() takes the
// lowest free number, which is the descriptor itself once those below it
// are open; should it not be, the stream is moved onto its number.
void openMissingStandardStreams()
{
    for (int fd = 0; fd <= 2; fd++) {
        if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        int opened = open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
        if (opened < 0 || opened == fd) continue;
        dup2(opened, fd);
        close(opened);
    }
}

void keepStartFailuresQuiet()
{
    // A terminal's program shows its failures on the terminal: no box.
}
