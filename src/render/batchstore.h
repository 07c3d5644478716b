// render/batchstore.h -- where a batch's arrays live (internal to render/).
//
// On the heap by default; in the GL's buffer objects, mapped for good, once
// batchStoreInGl() has found the GL able to (render/batch.h). The GL half:
//
//   glStoreAvailable()     the current GL has persistent, coherent mappings
//   glStoreGrow(&name, &array, keep, bytes)
//                          a new mapped buffer of bytes in place of the one
//                          named (0: none, array then on the heap or null),
//                          its first keep bytes copied over; false, and
//                          nothing changed, when the GL refuses it
//   glStoreRelease(&name)  unmaps and deletes the buffer named, if any
//   glStoreFence(&fence), glStoreWait(&fence)
//                          marks the GL's work so far; waits until the GL
//                          has done the work marked, if any
#pragma once
#include <cstddef>          // Required for: size_t

bool glStoreAvailable();
bool glStoreGrow(unsigned* name, void** array, size_t keep, size_t bytes);
void glStoreRelease(unsigned* name);
void glStoreFence(void** fence);
void glStoreWait(void** fence);
