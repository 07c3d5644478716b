// system/memory_win32.cpp -- the smallest of the memory limits that bind the
// process on Windows: the machine's physical memory, the address space
// and the limits of the job object the process runs in (a container's, or
// one a launcher set up); and the cores of its affinity mask.
#include "system/memory.h"

#include <cstdint>           // Required for: SIZE_MAX
#include <thread>            // Required for: std::thread::hardware_concurrency()
#include <windows.h>         // Required for: the memory status, the job's limits, the affinity mask

static size_t smaller(size_t a, unsigned long long b)
{
    return b < (unsigned long long)a ? (size_t)b : a;
}

size_t cgroupMemoryLimit(const std::string&, const std::string&)
{
    return SIZE_MAX;   // Windows has no control groups: its job objects are read below
}

static size_t readProcessMemoryLimit()
{
    size_t limit = SIZE_MAX;
    MEMORYSTATUSEX status = {};
    status.dwLength = sizeof status;
    if (GlobalMemoryStatusEx(&status)) {
        limit = smaller(limit, status.ullTotalPhys);
        limit = smaller(limit, status.ullTotalVirtual);
    }
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION job = {};
    if (QueryInformationJobObject(nullptr, JobObjectExtendedLimitInformation, &job, sizeof job, nullptr)) {
        DWORD flags = job.BasicLimitInformation.LimitFlags;
        if (flags & JOB_OBJECT_LIMIT_PROCESS_MEMORY) limit = smaller(limit, job.ProcessMemoryLimit);
        if (flags & JOB_OBJECT_LIMIT_JOB_MEMORY) limit = smaller(limit, job.JobMemoryLimit);
    }
    return limit;
}

size_t processMemoryLimit()
{
    static const size_t limit = readProcessMemoryLimit();
    return limit;
}

void fitHeapToAddressLimit()
{
    // Windows' heap reserves no address space per thread: nothing to fit.
}

void fitThreadStacksToAddressLimit()
{
    // A thread's stack is reserved address space here too, but no limit
    // counts it.
}

bool addressSpaceLimited()
{
    // The job's and the process's limits count committed memory, and the
    // address space of a 64-bit process is far beyond any machine's memory.
    return false;
}

int usableCores()
{
    DWORD_PTR process = 0, system = 0;
    if (GetProcessAffinityMask(GetCurrentProcess(), &process, &system) && process != 0)
        return __builtin_popcountll((unsigned long long)process);
    unsigned cores = std::thread::hardware_concurrency();
    return cores > 0 ? (int)cores : 1;
}

size_t addressSpaceInUse()
{
    // Never asked: no limit counts address space here.
    return 0;
}
