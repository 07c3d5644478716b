// fuzz/silence_win32.cpp -- the parser's output to NUL, the real standard error kept.
#include "silence.h"

#include <cstdlib>
#include <io.h>

FILE* silenceOutput()
{
    fflush(stderr);
    FILE* report = _fdopen(_dup(_fileno(stderr)), "w");
    if (!report || !freopen("NUL", "w", stdout) || !freopen("NUL", "w", stderr)) abort();
    return report;
}
