// system/stdstreams_win32.cpp -- standard streams that were missing at start.
#include "system/process.h"

#include <cstdio>            // Required for: stdin, stdout, stderr, freopen()
#include <io.h>              // Required for: _fileno()

// A program started without a console or with a stream closed has no
// descriptor behind that stream (_fileno() below 0): it is opened on NUL, so
// that what is written there goes nowhere instead of failing.
void openMissingStandardStreams()
{
    FILE* streams[] = {stdin, stdout, stderr};
    for (int fd = 0; fd <= 2; fd++) {
        if (_fileno(streams[fd]) >= 0) continue;
        FILE* opened = freopen("NUL", fd == 0 ? "r" : "w", streams[fd]);
        (void)opened;
    }
}
