// fuzz/silence_posix.cpp -- the parser's output to /dev/null, through glibc's stream variables.
#include "silence.h"

#include <cstdlib>

FILE* silenceOutput()
{
    FILE* report = stderr;
    FILE* null = fopen("/dev/null", "w");
    if (!null) abort();
    stdout = null;
    stderr = null;
    return report;
}
