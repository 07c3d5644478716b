// system/cores_win32.cpp -- the affinity mask on Windows.
#include "system/cores.h"

#include <thread>            // Required for: std::thread::hardware_concurrency()
#include <windows.h>         // Required for: GetProcessAffinityMask()

int usableCores()
{
    DWORD_PTR process = 0, system = 0;
    if (GetProcessAffinityMask(GetCurrentProcess(), &process, &system) && process != 0)
        return __builtin_popcountll((unsigned long long)process);
    unsigned cores = std::thread::hardware_concurrency();
    return cores > 0 ? (int)cores : 1;
}
