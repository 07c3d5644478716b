// render/batchstore_gl.cpp -- a batch's arrays held in the GL's own buffers.
//
// On a GL with persistent mappings (4.4, or ARB_buffer_storage) and fences
// (3.2, or ARB_sync) each array of a batch is a buffer object mapped for
// reading and writing for good: the builders write into the mapping as into
// any array, and the GL draws from the same bytes. The mapping is coherent,
// so what the builders write is what the next draw sees; render/batch.cpp
// asks glStorePassed before a rebuild writes where the GL has drawn from.
#include "render/batch.h"
#include "render/batchstore.h"

#include <cstring>           // Required for: memcpy()

#include "gl/door.h"         // Required for: GL calls, buffer storage, mapping and fences

static const unsigned kMapping =
    GD_MAP_READ_BIT | GD_MAP_WRITE_BIT | GD_MAP_PERSISTENT_BIT | GD_MAP_COHERENT_BIT;
// How long glStoreWait lets one look at its fence take before looking again.
static const unsigned long long kWaitSliceNs = 100000000ull;

// Persistent mappings need glMapBufferRange (3.0) and glBufferStorage (4.4,
// or the extension), the fences 3.2 or theirs, with the buffer objects
// themselves, and a drawing that draws what a mapping writes.
bool glStoreAvailable()
{
    if (!gdVersionAtLeast(3, 0) || !gdMapsBuffers()) return false;
    if (!gdVersionAtLeast(4, 4) && !gdHasExtension("GL_ARB_buffer_storage")) return false;
    if (!gdVersionAtLeast(3, 2) && !gdHasExtension("GL_ARB_sync")) return false;
    return gdLoadBufferFunctions() && gdLoadStorageFunctions();
}

bool glStoreGrow(unsigned* name, void** array, size_t keep, size_t bytes)
{
    unsigned buffer = 0;
    gdGenBuffers(1, &buffer);
    if (!buffer) return false;
    while (gdGetError() != GD_NO_ERROR) {}   // so that what follows is ours
    gdBindBuffer(GD_COPY_WRITE_BUFFER, buffer);
    gdBufferStorage(GD_COPY_WRITE_BUFFER, (ptrdiff_t)bytes, nullptr, kMapping);
    void* mapped = gdGetError() == GD_NO_ERROR
                       ? gdMapBufferRange(GD_COPY_WRITE_BUFFER, 0, (ptrdiff_t)bytes, kMapping)
                       : nullptr;
    if (!mapped) {
        gdBindBuffer(GD_COPY_WRITE_BUFFER, 0);
        gdDeleteBuffers(1, &buffer);
        return false;
    }
    if (keep > 0) memcpy(mapped, *array, keep);
    gdBindBuffer(GD_COPY_WRITE_BUFFER, 0);
    *name = buffer;
    *array = mapped;
    return true;
}

void glStoreRelease(unsigned* name, bool mapped)
{
    if (!*name) return;
    unsigned buffer = *name;
    if (mapped) {
        gdBindBuffer(GD_COPY_WRITE_BUFFER, buffer);
        gdUnmapBuffer(GD_COPY_WRITE_BUFFER);
        gdBindBuffer(GD_COPY_WRITE_BUFFER, 0);
    }
    gdDeleteBuffers(1, &buffer);
    *name = 0;
}

static GdSync   gsFence = nullptr;   // the last fence placed, null for none
static unsigned gsMarks = 0;         // fences placed so far
static bool     gsPassed = false;    // the GL has passed gsFence

void glStoreMark()
{
    if (gsFence) gdDeleteSync(gsFence);
    gsFence = gdFenceSync(GD_SYNC_GPU_COMMANDS_COMPLETE, 0);
    gsMarks++;
    gsPassed = false;
}

unsigned glStoreNextMark()
{
    return gsMarks + 1;
}

// A fence that could not be had counts as never passed.
bool glStorePassed(unsigned mark)
{
    if (mark > gsMarks || !gsFence) return false;
    if (!gsPassed) {
        unsigned state = gdClientWaitSync(gsFence, 0, 0);
        gsPassed = state == GD_ALREADY_SIGNALED || state == GD_CONDITION_SATISFIED;
    }
    return gsPassed;
}

void glStoreWait()
{
    GdSync fence = gdFenceSync(GD_SYNC_GPU_COMMANDS_COMPLETE, 0);
    if (!fence) return gdFinish();
    unsigned state;
    do state = gdClientWaitSync(fence, GD_SYNC_FLUSH_COMMANDS_BIT, kWaitSliceNs);
    while (state != GD_ALREADY_SIGNALED && state != GD_CONDITION_SATISFIED &&
           state != GD_WAIT_FAILED);
    gdDeleteSync(fence);
}
