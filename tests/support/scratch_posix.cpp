// tests/support/scratch_posix.cpp -- scratch folders and the environment on POSIX.
#include "scratch.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

// Each helper hands its work to one or two C library calls; when no folder or file can be made the
// process aborts, so callers get no failure to check.
std::string makeScratchDir(const char* stem)
{
    const char* base = getenv("TMPDIR");
    std::string tmpl = std::string(base && *base ? base : "/tmp") + "/mirazhul-" + stem + "-XXXXXX";
    // mkdtemp overwrites the X's in place, so it needs a writable copy.
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back('\0');
    if (!mkdtemp(buf.data())) { perror("mkdtemp"); abort(); }
    return std::string(buf.data());
}

FILE* scratchFile()
{
    FILE* f = tmpfile();
    if (!f) { perror("tmpfile"); abort(); }
    return f;
}

void setEnvironment(const char* name, const char* value)
{
    if (value) setenv(name, value, 1);
    else unsetenv(name);
}
