// tests/support/capture.cpp -- standard output and error caught in files.
#include "capture.h"
#include "scratch.h"

#include <cstdio>
#include <unistd.h>

static std::string readAll(FILE* f)
{
    std::string s;
    rewind(f);
    char buf[65536];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, f)) > 0) s.append(buf, n);
    return s;
}

Output captureOutput(const std::function<void()>& body)
{
    // Text buffered before the call is flushed to the real streams first; after the dup2 calls it
    // would end up in the capture files.
    fflush(stdout);
    fflush(stderr);
    FILE* o = scratchFile();
    FILE* e = scratchFile();
    int savedOut = dup(1), savedErr = dup(2);
    dup2(fileno(o), 1);
    dup2(fileno(e), 2);
    body();
    // The body's text must leave the buffers while 1 and 2 still lead to the files.
    fflush(stdout);
    fflush(stderr);
    dup2(savedOut, 1);
    dup2(savedErr, 2);
    close(savedOut);
    close(savedErr);
    Output r{readAll(o), readAll(e)};
    fclose(o);
    fclose(e);
    return r;
}
