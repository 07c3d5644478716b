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

#include "render/glfuncs.h"  // Required for: GL calls, buffer storage and mapping

static const GLbitfield kMapping =
    GL_MAP_READ_BIT | GL_MAP_WRITE_BIT | GL_MAP_PERSISTENT_BIT | GL_MAP_COHERENT_BIT;

// Persistent mappings need glMapBufferRange (3.0) and glBufferStorage (4.4,
// or the extension), with the buffer objects themselves.
bool glStoreAvailable()
{
    if (!glVersionAtLeast(3, 0)) return false;
    if (!glVersionAtLeast(4, 4) && !glHasExtension("GL_ARB_buffer_storage")) return false;
    return loadBufferFunctions() && loadStorageFunctions();
}

bool glStoreGrow(unsigned* name, void** array, size_t keep, size_t bytes)
{
    GLuint buffer = 0;
    glGenBuffers(1, &buffer);
    if (!buffer) return false;
    while (glGetError() != GL_NO_ERROR) {}   // so that what follows is ours
    glBindBuffer(GL_COPY_WRITE_BUFFER, buffer);
    glBufferStorage(GL_COPY_WRITE_BUFFER, (GLsizeiptr)bytes, nullptr, kMapping);
    void* mapped = glGetError() == GL_NO_ERROR
                       ? glMapBufferRange(GL_COPY_WRITE_BUFFER, 0, (GLsizeiptr)bytes, kMapping)
                       : nullptr;
    if (!mapped) {
        glBindBuffer(GL_COPY_WRITE_BUFFER, 0);
        glDeleteBuffers(1, &buffer);
        return false;
    }
    if (keep > 0) memcpy(mapped, *array, keep);
    glStoreRelease(name);
    glBindBuffer(GL_COPY_WRITE_BUFFER, 0);
    *name = buffer;
    *array = mapped;
    return true;
}

void glStoreRelease(unsigned* name)
{
    if (!*name) return;
    GLuint buffer = *name;
    glBindBuffer(GL_COPY_WRITE_BUFFER, buffer);
    glUnmapBuffer(GL_COPY_WRITE_BUFFER);
    glBindBuffer(GL_COPY_WRITE_BUFFER, 0);
    glDeleteBuffers(1, &buffer);
    *name = 0;
}

void glStoreFinish()
{
    glFinish();
}
