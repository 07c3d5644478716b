// system/cores_posix.cpp -- the affinity mask on Linux.
#include "system/cores.h"

#include <sched.h>           // Required for: sched_getaffinity(), CPU_COUNT()
#include <thread>            // Required for: std::thread::hardware_concurrency()

int usableCores()
{
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0) return CPU_COUNT(&set);
    unsigned cores = std::thread::hardware_concurrency();
    return cores > 0 ? (int)cores : 1;
}
