// render/batchstore_gl.cpp -- a batch's arrays held in the GL's own buffers.
//
// On a GL with persistent mappings (4.4, or ARB_buffer_storage) each array
// of a batch is a buffer object mapped for reading and writing for good:
// the builders write into the mapping as into any array, and the GL draws
// from the same bytes, so the batch is held once instead of once in the
// program and again in the GL. The mapping is coherent, so what the
// builders write is what the next draw sees; a rebuild that writes where
// the GL has drawn from first waits for the GL to finish.
#include "render/batch.h"
#include "render/batchstore.h"

#include <cstring>           // Required for: memcpy()

#include "gl/door.h"         // Required for: GL calls, buffer storage and mapping

static const unsigned kMapping =
    GD_MAP_READ_BIT | GD_MAP_WRITE_BIT | GD_MAP_PERSISTENT_BIT | GD_MAP_COHERENT_BIT;

// Persistent mappings need glMapBufferRange (3.0) and glBufferStorage (4.4,
// or the extension), with the buffer objects themselves.
bool glStoreAvailable()
{
    if (!gdVersionAtLeast(3, 0)) return false;
    if (!gdVersionAtLeast(4, 4) && !gdHasExtension("GD_ARB_buffer_storage")) return false;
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
    glStoreRelease(name);
    gdBindBuffer(GD_COPY_WRITE_BUFFER, 0);
    *name = buffer;
    *array = mapped;
    return true;
}

void glStoreRelease(unsigned* name)
{
    if (!*name) return;
    unsigned buffer = *name;
    gdBindBuffer(GD_COPY_WRITE_BUFFER, buffer);
    gdUnmapBuffer(GD_COPY_WRITE_BUFFER);
    gdBindBuffer(GD_COPY_WRITE_BUFFER, 0);
    gdDeleteBuffers(1, &buffer);
    *name = 0;
}

void glStoreFinish()
{
    gdFinish();
}
