// tests/support/scratch_posix.cpp -- scratch folders and the environment on POSIX.
#include "scratch.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>
#include <unistd.h>

// The scratch folders this test process made, removed when it exits: a
// recording's frames alone take hundreds of megabytes, and a suite run
// three times over would fill a small disk. A forked child that exits
// leaves them to its parent.
static std::vector<std::string> scratchDirs;
static pid_t scratchOwner = 0;

static void removeScratchDirs()
{
    if (getpid() != scratchOwner) return;
    for (const std::string& dir : scratchDirs) {
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
}

std::string makeScratchDir(const char* stem)
{
    const char* base = getenv("TMPDIR");
    std::string tmpl = std::string(base && *base ? base : "/tmp") + "/mirazhul-" + stem + "-XXXXXX";
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back('\0');
    if (!mkdtemp(buf.data())) { perror("mkdtemp"); abort(); }
    if (scratchOwner == 0) {
        scratchOwner = getpid();
        atexit(removeScratchDirs);
    }
    scratchDirs.push_back(buf.data());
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
