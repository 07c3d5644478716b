// system/memory.h -- how much memory this process may have.
//
// The batches grow with the render distance and the cactus density until a
// budget stops them (render/batch.h). That budget has to come from the
// memory the process may really use, which is the smallest of:
//   - the machine's physical memory;
//   - the address-space limit RLIMIT_AS and the data limit RLIMIT_DATA
//     (ulimit -v and -d, prlimit --as and --data; soft limits, as enforced);
//   - the memory limit of the process's control group and of each group
//     above it: memory.max under cgroup v2, memory.limit_in_bytes under the
//     memory controller of cgroup v1 ("max" or a huge value means none).
// On Windows: the physical memory, the address space and the process's and
// job's memory limits of the job object the process runs in.
//
//   processMemoryLimit()   that smallest limit in bytes, read from the
//       system once, at the first call; SIZE_MAX when nothing is known
//   cgroupMemoryLimit(mountinfo, selfCgroup)  the control-group part alone,
//       from the texts of /proc/self/mountinfo and /proc/self/cgroup: each
//       cgroup mount whose hierarchy holds the process is walked from the
//       process's group up to the mount's root; the smallest limit found,
//       SIZE_MAX for none (always, on Windows). Exposed so that a test can
//       point it at a tree of its own
//   fitHeapToAddressLimit()  under an address-space limit (RLIMIT_AS), caps
//       malloc's per-thread arenas at kHeapArenas. Each arena reserves 64 MB
//       of address space however little it holds, and the renderer's and the
//       cactus builders' threads would each take one: two gigabytes on a
//       15-core machine, which the limit counts as if they were used. With
//       no such limit (and on Windows) it changes nothing
//   fitThreadStacksToAddressLimit()  under a limit of address space or data
//       (RLIMIT_AS, RLIMIT_DATA), threads made from then on without a stack
//       size of their own (the renderer's, the cactus builders') reserve 2 MB
//       of stack instead of the main thread's stack limit, 8 MB as a rule:
//       the renderer's thirty-odd threads on a 15-core machine would take
//       a quarter of a 900 MB limit. With no such limit (and on Windows) it
//       changes nothing
//   addressSpaceLimited()  whether the smallest limit counts address space
//       rather than memory in use (RLIMIT_AS or RLIMIT_DATA): the software
//       renderer's reservations (its compiled code, its threads' stacks and
//       heaps, its working memory for a frame) then count in full, however
//       little of them is used. Never on Windows
//   addressSpaceInUse()  the bytes of address space the process holds now
//       (mapped, whether used or not); 0 where it is not known (Windows,
//       where nothing asks)
#pragma once
#include <cstddef>          // Required for: size_t
#include <string>

size_t processMemoryLimit();
size_t cgroupMemoryLimit(const std::string& mountinfo, const std::string& selfCgroup);
void fitHeapToAddressLimit();
void fitThreadStacksToAddressLimit();
bool addressSpaceLimited();
size_t addressSpaceInUse();
