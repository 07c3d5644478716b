// system/memory_web.cpp -- a page's memory: the wasm32 heap, which may grow
// to the web build's limit (-sMAXIMUM_MEMORY, kWebMemoryLimit), on the one
// thread the web build has.
#include "system/memory.h"

#include <cstdint>           // Required for: SIZE_MAX

// The heap's growth limit the web build links with (CMakeLists.txt).
static const size_t kWebMemoryLimit = (size_t)2048 * 1024 * 1024 - 65536;

size_t processMemoryLimit() { return kWebMemoryLimit; }

size_t cgroupMemoryLimit(const std::string&, const std::string&) { return SIZE_MAX; }

void fitHeapToAddressLimit() {}

// One thread: no stacks to fit.
void fitThreadStacksToAddressLimit() {}

// Every byte the renderer reserves is heap the page must hold.
bool addressSpaceLimited() { return true; }

int usableCores() { return 1; }

// The wasm memory the page holds now, in its 64 KiB pages.
size_t addressSpaceInUse() { return __builtin_wasm_memory_size(0) * (size_t)65536; }
