// render/batchdraw_plain.cpp -- drawing a line batch, written as it is defined.
//
// Every segment's two vertices, one after the other, as independent lines
// in one call, nothing left out: the batch as if it held no shared vertices
// and no chunks. The segments are spelt out from the indices once per change
// of the batch and copied into a buffer object, drawn from there; where the
// GL has none, from the spelt-out arrays in slices, so that the GL's own
// copy of what a call draws stays small.
#include "render/batch.h"
#include "render/batchdraw_parts.h"

#include <cstdint>           // Required for: uint32_t
#include <vector>            // Required for: the spelt-out segments

#include "gl/door.h"         // Required for: GL calls, the buffer-object functions

// Vertices drawn by one call from client arrays: an even number, so that no
// segment is split.
static const int kPlainSlice = 1 << 20;
// The two meshes and two more may keep a spelt-out copy.
static const int kPlainCopies = 4;

// One batch spelt out: every segment's vertices in order.
struct PlainCopy {
    const LineBatch* batch;
    unsigned generation;
    int indices;
    std::vector<float> pos, col;   // 3 floats per segment vertex
    unsigned buffer;                 // 0 without buffer objects
    bool usable;
};

static PlainCopy bpCopies[kPlainCopies];

// The copy of batch b, spelt out anew when b has changed; null when every
// entry is taken by another batch.
static PlainCopy* plainCopyOf(const LineBatch* b)
{
    PlainCopy* c = nullptr;
    for (PlainCopy& e : bpCopies)
        if (e.batch == b || (!e.batch && !c)) c = &e;
    if (!c) return nullptr;
    if (c->batch == b && c->generation == batchGeneration(b) && c->indices == b->indices)
        return c;
    c->batch = b;
    c->generation = batchGeneration(b);
    c->indices = b->indices;
    c->pos.resize(3 * (size_t)b->indices);
    c->col.resize(3 * (size_t)b->indices);
    for (int e = 0; e < b->indices; e++)
        for (int a = 0; a < 3; a++) {
            c->pos[3 * (size_t)e + a] = b->pos[3 * (size_t)b->idx[e] + a];
            c->col[3 * (size_t)e + a] = b->col[3 * (size_t)b->idx[e] + a];
        }
    c->usable = false;
    if (haveBufferObjects()) {
        if (!c->buffer) gdGenBuffers(1, &c->buffer);
        ptrdiff_t half = (ptrdiff_t)c->pos.size() * (ptrdiff_t)sizeof(float);
        gdBindBuffer(GD_ARRAY_BUFFER, c->buffer);
        while (gdGetError() != GD_NO_ERROR) {}   // so that what follows is ours
        gdBufferData(GD_ARRAY_BUFFER, 2 * half, nullptr, GD_STATIC_DRAW);
        gdBufferSubData(GD_ARRAY_BUFFER, 0, half, c->pos.data());
        gdBufferSubData(GD_ARRAY_BUFFER, half, half, c->col.data());
        c->usable = gdGetError() == GD_NO_ERROR;
        gdBindBuffer(GD_ARRAY_BUFFER, 0);
    }
    return c;
}

void batchSendPlain(const LineBatch* b)
{
    if (b->count > 0 && b->indices > 0) plainCopyOf(b);
}

void batchDrawPlain(const LineBatch* b)
{
    if (b->count <= 0 || b->indices <= 0) return;
    PlainCopy* c = plainCopyOf(b);
    if (!c) return;
    gdEnableClientState(GD_VERTEX_ARRAY);
    gdEnableClientState(GD_COLOR_ARRAY);
    if (c->usable) {
        gdBindBuffer(GD_ARRAY_BUFFER, c->buffer);
        size_t half = c->pos.size() * sizeof(float);
        gdVertexPointer(3, GD_FLOAT, 0, (const void*)0);
        gdColorPointer(3, GD_FLOAT, 0, (const void*)half);
        gdDrawArrays(GD_LINES, 0, b->indices);
        gdBindBuffer(GD_ARRAY_BUFFER, 0);
    } else {
        gdVertexPointer(3, GD_FLOAT, 0, c->pos.data());
        gdColorPointer(3, GD_FLOAT, 0, c->col.data());
        for (int first = 0; first < b->indices; first += kPlainSlice) {
            int n = b->indices - first < kPlainSlice ? b->indices - first : kPlainSlice;
            gdDrawArrays(GD_LINES, first, n);
        }
    }
    gdDisableClientState(GD_COLOR_ARRAY);
    gdDisableClientState(GD_VERTEX_ARRAY);
}
