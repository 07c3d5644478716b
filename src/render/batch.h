// render/batch.h -- growable line batches and their drawing.
//
// A LineBatch holds independent line segments: vertices 2k and 2k+1 of the
// parallel arrays pos (x, y, z) and col (r, g, b) are segment k. A writer
// appends a segment by calling batchEnsure(b, 2), writing the two vertices at
// indices count and count + 1, and adding 2 to count; it may reserve a larger
// block in one call first. Rebuilding a mesh sets count to 0 and writes
// again: the arrays only grow (8192 vertices first, then doubling, or to a
// whole mesh's size within the budget: batchGrowWithinBudget) and are never
// freed.
//
//   gTerr       the terrain mesh (terrain/mesh.h fills it)
//   gCacti      the cactus field (cacti/field.h fills it)
//
//   batchEnsure(b, extra)  room for count + extra vertices; false when that
//                          would take the batch past g_batchBudget bytes or
//                          the allocation fails -- the batch is then left
//                          exactly as it was and the writer stops adding
//   batchDraw(b)           draws count vertices as GL_LINES; an empty batch
//                          touches no GL state. Where the GL has buffer
//                          objects (1.5 and later) a batch is copied into
//                          one after each change and drawn from it, so an
//                          unchanged batch is not sent again every frame;
//                          otherwise it is drawn from the client arrays
//   batchGeneration(b)     a number that moves with every batchEnsure on b:
//                          the batch may have changed since it last had
//                          this value. Every writer reserves before it
//                          writes, so this is how batchDraw knows its copy
//                          is stale without help from the builders
//   batchSegment(...)      the append sequence above for one segment
//   batchGrowWithinBudget(b, want)  for a mesh whose whole size is known:
//                          grows b to exactly want vertices when its budget
//                          and the allocator allow, otherwise to the largest
//                          multiple of 8192 vertices they allow (never
//                          shrinking it); returns cap
//   nearestThatFits(farthest, room, verticesWithin)  for a mesh that
//                          cannot be held whole: the largest distance d, at
//                          most farthest, whose vertices (verticesWithin(d),
//                          growing with d) fit in room; -1 when not even
//                          distance 0 fits. d is any non-negative measure
//                          that grows with the distance from the camera
//                          (the distance, or its square). A mesh cut there
//                          keeps what is nearest the camera and loses its
//                          far edge
#pragma once
#include <cstddef>          // Required for: size_t
#include <cstdint>          // Required for: int64_t, uint32_t
#include <cstring>          // Required for: memcpy()
#include "render/vecmath.h"

struct LineBatch {
    float* pos;   // 3 floats per vertex, cap vertices
    float* col;   // 3 floats per vertex, cap vertices
    int    count; // vertices written, always even
    int    cap;   // vertices both arrays hold
    unsigned generation = 0;  // moved by every batchEnsure: see batchGeneration
};

extern LineBatch gTerr;
extern LineBatch gCacti;

// Most bytes one batch's two arrays may take. batchSetBudgetFromMachine()
// sets it, once at start, to an eighth of the memory the process may use
// (system/memory.h): both batches and the GL's copies of them then stay
// within half of it. Under an address-space limit it also keeps the heap
// from reserving that space for nothing (fitHeapToAddressLimit). A lower
// budget makes the limit reachable: a batch at it stops growing.
extern size_t g_batchBudget;

void batchSetBudgetFromMachine();
bool batchEnsure(LineBatch* b, int extra);
void batchDraw(const LineBatch* b);

// The generation of batch b (see above).
inline unsigned batchGeneration(const LineBatch* b)
{
    return b->generation;
}

// Appends the segment a -> b with colours ca and cb; false when the batch is
// full (see batchEnsure) and nothing was written.
inline bool batchSegment(LineBatch* bt, Vec3 a, Rgb ca, Vec3 b, Rgb cb)
{
    if (!batchEnsure(bt, 2)) return false;
    float* p = bt->pos + 3 * bt->count;
    float* c = bt->col + 3 * bt->count;
    p[0] = a.x;  p[1] = a.y;  p[2] = a.z;  p[3] = b.x;  p[4] = b.y;  p[5] = b.z;
    c[0] = ca.r; c[1] = ca.g; c[2] = ca.b; c[3] = cb.r; c[4] = cb.g; c[5] = cb.b;
    bt->count += 2;
    return true;
}

int64_t batchGrowWithinBudget(LineBatch* b, int64_t want);

// The search runs over the bit patterns of non-negative floats, which are in
// the same order as the floats: every distance there is can be the answer.
template <class VerticesWithin>
float nearestThatFits(float farthest, int64_t room, VerticesWithin verticesWithin)
{
    if (verticesWithin(0.0f) > room) return -1.0f;
    uint32_t lo = 0, hi;
    memcpy(&hi, &farthest, sizeof hi);
    while (lo < hi) {
        uint32_t mid = lo + (hi - lo + 1) / 2;
        float r;
        memcpy(&r, &mid, sizeof r);
        if (verticesWithin(r) <= room) lo = mid;
        else hi = mid - 1;
    }
    float r;
    memcpy(&r, &lo, sizeof r);
    return r;
}
