// system/memory.h -- the memory and the processor cores this process may use.
//
// The batches grow until a budget stops them (render/batch.h), and that
// budget comes from the memory the process may really use: the smallest of
// the machine's physical memory, the soft limits RLIMIT_AS and RLIMIT_DATA
// (ulimit -v and -d, prlimit --as and --data) and the limit of the process's
// control group and of each group above it (memory.max under cgroup v2,
// memory.limit_in_bytes under v1's memory controller); on Windows the
// physical memory, the address space and the limits of the process's job
// object. The cactus builders take no more threads than the usable cores.
//
//   processMemoryLimit()   that smallest limit in bytes, read once at the first call; SIZE_MAX for none
//   cgroupMemoryLimit(mountinfo, selfCgroup)  the control groups' part alone, from the texts of
//                          /proc/self/mountinfo and /proc/self/cgroup, so that a test can give it a tree
//                          of its own; SIZE_MAX for none, and always on Windows
//   fitHeapToAddressLimit()  under RLIMIT_AS, caps malloc's arenas at two: each reserves 64 MB
//                          of address space however little it holds; otherwise (and on Windows) nothing
//   fitThreadStacksToAddressLimit()  under RLIMIT_AS or RLIMIT_DATA, threads made from then on without
//                          a stack size of their own (the renderer's, the cactus builders') reserve 2 MB
//                          of stack instead of the main thread's limit (8 MB as a rule); else nothing
//   addressSpaceLimited()  whether the smallest limit counts address space (RLIMIT_AS or RLIMIT_DATA),
//                          so that the renderer's reservations count in full; never on Windows
//   addressSpaceInUse()    the bytes of address space the process holds now; 0 where not known (Windows)
//   usableCores()          the cores of the process's affinity mask (a run pinned to one core must not
//                          queue threads on it), else all the machine's; at least 1
#pragma once
#include <cstddef>          // Required for: size_t
#include <string>

size_t processMemoryLimit();
size_t cgroupMemoryLimit(const std::string& mountinfo, const std::string& selfCgroup);
void fitHeapToAddressLimit();
void fitThreadStacksToAddressLimit();
bool addressSpaceLimited();
int usableCores();
size_t addressSpaceInUse();
