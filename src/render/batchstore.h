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
//   glStoreFinish()        waits until the GL has done all its work so far:
//                          before a rebuild writes where the GL has drawn
//                          from (a fence after every draw instead made the
//                          software renderer flush its frame twice)
#pragma once
#include <cstddef>          // Required for: size_t

bool glStoreAvailable();
bool glStoreGrow(unsigned* name, void** array, size_t keep, size_t bytes);
void glStoreRelease(unsigned* name);
void glStoreFinish();
