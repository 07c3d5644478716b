// render/batchdraw.cpp -- drawing a line batch, from a buffer object where it can.
//
// A batch changes only when its mesh is rebuilt, yet it is drawn every
// frame. Drawn from client arrays, every vertex would cross to the GL on
// every frame (65 MB at the default render distance); so each batch is
// copied once per change into a buffer object (static draw) and drawn from
// there. A change is seen through batchGeneration, which every writer's
// batchEnsure moves, and through count. Where the GL is older than 1.5, or
// the copy could not be made, the batch is drawn from its client arrays.
#include "render/batch.h"

#include <cstdint>           // Required for: uintptr_t
#include <cstdio>            // Required for: sscanf()

#include "render/glfuncs.h"  // Required for: GL calls, the buffer-object functions

// Vertices drawn by one call from client arrays: an even number, so that no
// segment is split, and 24 MB of positions and colours for the GL to copy.
static const int kClientSlice = 1 << 20;

// Batches that may hold a copy at once: the two meshes and six more; a batch
// beyond them is drawn from its client arrays.
static const int kMaxCopies = 8;

// One batch's copy in a buffer object.
struct BatchCopy {
    const LineBatch* batch;   // whose copy, null for a free entry
    GLuint buffer;            // the buffer object
    unsigned generation;      // batchGeneration at the copy
    int count;                // vertices copied
    const float* pos;         // the arrays copied from
    const float* col;
    bool usable;              // the copy holds the batch (false: the GL refused it)
};

static BatchCopy bdCopies[kMaxCopies];   // copies by batch
static int       bdBuffers = -1;          // buffer objects: -1 not asked yet, 0 no, 1 yes

// True when the current GL has buffer objects (version 1.5 or later).
static bool haveBufferObjects()
{
    if (bdBuffers < 0) {
        const char* version = (const char*)glGetString(GL_VERSION);
        int major = 0, minor = 0;
        if (version) sscanf(version, "%d.%d", &major, &minor);
        bdBuffers = (major > 1 || (major == 1 && minor >= 5)) && loadBufferFunctions();
    }
    return bdBuffers == 1;
}

// The copy entry of batch b, a fresh one when it has none; null when all
// entries are taken.
static BatchCopy* copyOf(const LineBatch* b)
{
    BatchCopy* free = nullptr;
    for (BatchCopy& c : bdCopies) {
        if (c.batch == b) return &c;
        if (!c.batch && !free) free = &c;
    }
    if (!free) return nullptr;
    *free = {b, 0, 0, -1, nullptr, nullptr, false};
    glGenBuffers(1, &free->buffer);
    return free;
}

// Brings the copy of b up to date: positions first, colours behind them.
// Leaves the buffer bound.
static void refreshCopy(BatchCopy* c, const LineBatch* b)
{
    glBindBuffer(GL_ARRAY_BUFFER, c->buffer);
    if (c->generation == batchGeneration(b) && c->count == b->count && c->pos == b->pos &&
        c->col == b->col)
        return;
    GLsizeiptr half = (GLsizeiptr)b->count * 3 * (GLsizeiptr)sizeof(float);
    while (glGetError() != GL_NO_ERROR) {}   // so that what follows is ours
    glBufferData(GL_ARRAY_BUFFER, 2 * half, nullptr, GL_STATIC_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, half, b->pos);
    glBufferSubData(GL_ARRAY_BUFFER, half, half, b->col);
    c->usable = glGetError() == GL_NO_ERROR;
    c->generation = batchGeneration(b);
    c->count = b->count;
    c->pos = b->pos;
    c->col = b->col;
}

// Draws the batch's segments with their vertex colours, one call.
void batchDraw(const LineBatch* b)
{
    if (b->count <= 0) return;
    BatchCopy* c = haveBufferObjects() ? copyOf(b) : nullptr;
    if (c) refreshCopy(c, b);
    bool fromCopy = c && c->usable;
    if (c && !fromCopy) glBindBuffer(GL_ARRAY_BUFFER, 0);

    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    if (fromCopy) {
        uintptr_t half = (uintptr_t)b->count * 3 * sizeof(float);
        glVertexPointer(3, GL_FLOAT, 0, (const void*)0);
        glColorPointer(3, GL_FLOAT, 0, (const void*)half);
    } else {
        glVertexPointer(3, GL_FLOAT, 0, b->pos);
        glColorPointer(3, GL_FLOAT, 0, b->col);
    }
    if (fromCopy) {
        glDrawArrays(GL_LINES, 0, b->count);
    } else {
        // From client arrays the GL copies what a call draws before drawing
        // it: in slices, that copy stays small even when the buffer object
        // could not be had for lack of memory.
        for (int first = 0; first < b->count; first += kClientSlice) {
            int n = b->count - first < kClientSlice ? b->count - first : kClientSlice;
            glDrawArrays(GL_LINES, first, n);
        }
    }
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    if (fromCopy) glBindBuffer(GL_ARRAY_BUFFER, 0);
}
