// render/processor.cpp -- the one look at what the processor offers.
//
// MIRAZHUL_X86_LANES is defined by the build when it compiles the x86-64
// lane files; every x86-64 has SSE2, and AVX2 is asked of the processor.
#include "render/processor.h"

int processorLanes()
{
#ifdef MIRAZHUL_X86_LANES
    __builtin_cpu_init();   // may run before the library's own initialiser
    return __builtin_cpu_supports("avx2") ? 8 : 4;
#else
    return 1;
#endif
}

int g_lanes = processorLanes();
