// system/memory_posix.cpp -- the smallest of the memory limits that bind the
// process, and the cores of its affinity mask, on Linux.
#include "system/memory.h"

#include <cstdint>           // Required for: SIZE_MAX
#include <cstdio>            // Required for: fopen(), fread(), fclose()
#include <cstdlib>           // Required for: strtoull()
#include <malloc.h>          // Required for: mallopt(), M_ARENA_MAX
#include <pthread.h>         // Required for: pthread_setattr_default_np()
#include <sched.h>           // Required for: sched_getaffinity(), CPU_COUNT()
#include <sstream>           // Required for: splitting the /proc texts into lines and fields
#include <sys/resource.h>    // Required for: getrlimit()
#include <thread>            // Required for: std::thread::hardware_concurrency()
#include <unistd.h>          // Required for: sysconf()

// A v1 limit at or above this is the kernel's "no limit" (it writes the
// largest page-aligned signed 64-bit value).
static const unsigned long long kNoV1Limit = 1ull << 62;

// The whole of a small file; empty when it cannot be read.
static std::string readSmallFile(const std::string& path)
{
    std::string text;
    FILE* f = fopen(path.c_str(), "r");
    if (!f) return text;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, f)) > 0 && text.size() < (1u << 20)) text.append(buf, n);
    fclose(f);
    return text;
}

static size_t smaller(size_t a, unsigned long long b)
{
    return b < (unsigned long long)a ? (size_t)b : a;
}

// The limit in one group's file: a number of bytes, or SIZE_MAX for "max",
// a missing file or a v1 value that means none.
static size_t groupLimit(const std::string& file)
{
    std::string text = readSmallFile(file);
    if (text.empty() || text.compare(0, 3, "max") == 0) return SIZE_MAX;
    char* end = nullptr;
    unsigned long long v = strtoull(text.c_str(), &end, 10);
    if (end == text.c_str() || v >= kNoV1Limit) return SIZE_MAX;
    return smaller(SIZE_MAX, v);
}

// The process's group in a hierarchy, from /proc/self/cgroup: the path of
// the line "0::path" (v2) or of the line naming `controller` (v1).
static bool groupPath(const std::string& selfCgroup, bool v2, std::string* path)
{
    std::istringstream lines(selfCgroup);
    std::string line;
    while (std::getline(lines, line)) {
        size_t a = line.find(':'), b = a == std::string::npos ? a : line.find(':', a + 1);
        if (b == std::string::npos) continue;
        std::string controllers = line.substr(a + 1, b - a - 1);
        bool match = v2 ? line.compare(0, a, "0") == 0 && controllers.empty()
                        : ("," + controllers + ",").find(",memory,") != std::string::npos;
        if (match) {
            *path = line.substr(b + 1);
            return true;
        }
    }
    return false;
}

size_t cgroupMemoryLimit(const std::string& mountinfo, const std::string& selfCgroup)
{
    size_t limit = SIZE_MAX;
    std::istringstream lines(mountinfo);
    std::string line;
    while (std::getline(lines, line)) {
        // id parent dev root mountpoint options [optional...] - fstype source superoptions
        std::istringstream fields(line);
        std::string id, parent, dev, root, point, word, fstype, source, super;
        fields >> id >> parent >> dev >> root >> point;
        while (fields >> word && word != "-") {}
        fields >> fstype >> source >> super;
        bool v2 = fstype == "cgroup2";
        bool v1 = fstype == "cgroup" && ("," + super + ",").find(",memory,") != std::string::npos;
        std::string path;
        if ((!v2 && !v1) || !groupPath(selfCgroup, v2, &path)) continue;
        // The mount shows the hierarchy from `root` down: the group's place
        // under the mount point is its path below that root.
        if (root != "/" && path.compare(0, root.size(), root) == 0) path = path.substr(root.size());
        const char* file = v2 ? "/memory.max" : "/memory.limit_in_bytes";
        for (;;) {
            while (path.size() > 1 && path.back() == '/') path.pop_back();
            std::string dir = path == "/" || path.empty() ? point : point + path;
            limit = smaller(limit, groupLimit(dir + file));
            if (path == "/" || path.empty()) break;
            size_t up = path.rfind('/');
            path = up == std::string::npos ? "" : path.substr(0, up);
        }
    }
    return limit;
}

// The soft limit of one resource; SIZE_MAX for none.
static size_t resourceLimit(int resource)
{
    struct rlimit rl;
    if (getrlimit(resource, &rl) != 0 || rl.rlim_cur == RLIM_INFINITY) return SIZE_MAX;
    return smaller(SIZE_MAX, (unsigned long long)rl.rlim_cur);
}

static size_t readProcessMemoryLimit()
{
    size_t limit = SIZE_MAX;
    long pages = sysconf(_SC_PHYS_PAGES);
    long pageSize = sysconf(_SC_PAGE_SIZE);
    if (pages > 0 && pageSize > 0)
        limit = smaller(limit, (unsigned long long)pages * (unsigned long long)pageSize);
    limit = smaller(limit, resourceLimit(RLIMIT_AS));
    limit = smaller(limit, resourceLimit(RLIMIT_DATA));
    limit = smaller(limit, cgroupMemoryLimit(readSmallFile("/proc/self/mountinfo"),
                                             readSmallFile("/proc/self/cgroup")));
    return limit;
}

size_t processMemoryLimit()
{
    static const size_t limit = readProcessMemoryLimit();
    return limit;
}

// Arenas the heap may have under an address-space limit: the main one and
// one for all threads.
static const int kHeapArenas = 2;

void fitHeapToAddressLimit()
{
    if (resourceLimit(RLIMIT_AS) != SIZE_MAX) mallopt(M_ARENA_MAX, kHeapArenas);
}

// The stack a thread made without one of its own reserves under a limit of
// address space. Threads here run the renderer's compiled shaders and the
// builders' loops, whose frames are small; the default, the main thread's
// stack limit (8 MB as a rule), would take a quarter of a tight limit
// across the renderer's thirty-odd threads.
static const size_t kLimitedThreadStack = (size_t)2 << 20;

void fitThreadStacksToAddressLimit()
{
    if (resourceLimit(RLIMIT_AS) == SIZE_MAX && resourceLimit(RLIMIT_DATA) == SIZE_MAX) return;
    pthread_attr_t attr;
    if (pthread_getattr_default_np(&attr) != 0) return;
    size_t stack = 0;
    if (pthread_attr_getstacksize(&attr, &stack) == 0 && stack > kLimitedThreadStack &&
        pthread_attr_setstacksize(&attr, kLimitedThreadStack) == 0)
        pthread_setattr_default_np(&attr);
    pthread_attr_destroy(&attr);
}

bool addressSpaceLimited()
{
    size_t limit = processMemoryLimit();
    return limit != SIZE_MAX &&
           (resourceLimit(RLIMIT_AS) == limit || resourceLimit(RLIMIT_DATA) == limit);
}

int usableCores()
{
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0) return CPU_COUNT(&set);
    unsigned cores = std::thread::hardware_concurrency();
    return cores > 0 ? (int)cores : 1;
}

size_t addressSpaceInUse()
{
    // /proc/self/statm: the whole address space in pages, first.
    std::string statm = readSmallFile("/proc/self/statm");
    unsigned long long pages = strtoull(statm.c_str(), nullptr, 10);
    long pageSize = sysconf(_SC_PAGE_SIZE);
    return pageSize > 0 ? smaller(SIZE_MAX, pages * (unsigned long long)pageSize) : 0;
}
