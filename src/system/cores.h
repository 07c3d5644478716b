// system/cores.h -- the processor cores this process may use.
//
//   usableCores()   the cores of the process's affinity mask (a run pinned
//                   to one core must not queue threads on it), else all of
//                   the machine's; at least 1
#pragma once

int usableCores();
