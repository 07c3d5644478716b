// render/batchstore.h -- a batch's arrays held in the GL's own buffers
// (internal to render/).
//
// Where the GL maps buffers for good (render/batch.h's table), each array of
// a batch is a buffer object mapped for reading and writing: the builders
// write into it and the GL draws from it, held once. The GL keeps drawing
// what it has while a rebuild writes: before a rebuild writes an array the
// GL has drawn, batch.cpp asks whether a fence placed after that draw has
// been passed, never waiting; when it has not, the array gets fresh storage
// (glStoreGrow of the same size, what the batch holds copied over) and the
// GL frees the old one once its draws are done. So only what the GL may
// still be drawing is held twice. One fence is placed a frame, once the
// frame is shown (batchFrameShown), where the GL has been given all of the
// frame anyway: a fence after every draw made the software renderer flush
// its frame twice, its drawing split in two, and one placed when a rebuild
// asks (after the frame's clear) is never passed at once on it. The
// software renderer has drawn a frame by the time it is shown, so there a
// rebuild writes in place and nothing is held twice.
//
//   glStoreAvailable()     the current GL has persistent, coherent mappings
//                          and fences
//   glStoreGrow(&name, &array, keep, bytes)
//                          a new mapped buffer of bytes, named in name and
//                          mapped at array, the first keep bytes of the old
//                          array copied into it; the old array and its buffer
//                          are the caller's to release. False, and nothing
//                          changed, when the GL refuses it
//   glStoreRelease(&name, mapped)  deletes the buffer named, if any, unmapping
//                          it first when it is mapped; the GL frees it once
//                          the draws that use it are done
//   glStoreMark()          places a fence after all of the GL's work so far
//                          (in place of the last one)
//   glStoreNextMark()      the number of the next fence glStoreMark places:
//                          the one that will follow a draw made now
//   glStorePassed(mark)    true when fence number mark, or a later one, has
//                          been placed and the GL has passed it: looked at,
//                          never waited on
//   glStoreWait()          waits until the GL has done all its work so far:
//                          only when fresh storage could not be had
#pragma once
#include <cstddef>          // Required for: size_t

bool glStoreAvailable();
bool glStoreGrow(unsigned* name, void** array, size_t keep, size_t bytes);
void glStoreRelease(unsigned* name, bool mapped);
void glStoreMark();
unsigned glStoreNextMark();
bool glStorePassed(unsigned mark);
void glStoreWait();
