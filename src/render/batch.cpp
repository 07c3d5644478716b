// render/batch.cpp -- the two line batches, their growth and their chunks.
#include "render/batch.h"

#include <cmath>             // Required for: ceil(), isfinite(), INFINITY
#include <cstdint>           // Required for: int64_t, INT32_MAX, SIZE_MAX
#include <cstdlib>           // Required for: realloc(), free()

#include "render/batchstore.h"
#include "render/processor.h"  // Required for: g_lanes
#include "system/memory.h"
#include "system/process.h"   // Required for: quitSignalled()

LineBatch gTerr  = {nullptr, nullptr, 0, 0};
LineBatch gCacti = {nullptr, nullptr, 0, 0};

// Until main reads the machine's memory, a gigabyte per batch.
size_t g_batchBudget = (size_t)1 << 30;

static const int     kFirstBatchCap = 8192;     // vertices, or indices, in the first block
static const int64_t kVertexBytes = 24;         // 3 position + 3 colour floats
static const int64_t kIndexBytes = (int64_t)sizeof(uint32_t);
static const int     kFirstChunkCap = 256;

// Each batch has its own budget. Held on the heap, a batch has a copy in
// the GL as well (the software renderer's buffer objects, or the copy it
// makes to draw client arrays), so both batches and both copies take up to
// four budgets, and four budgets are half of what the process may use: the
// other half is the program, its libraries and threads, and the moment of
// a rebuild when an old copy is still held. Held in the GL's own buffers
// (batchStoreInGl), a batch is its only copy and its budget doubles --
// but not under a limit of address space: the software renderer reserves
// far more of that than it uses, and a frame of the farthest view needs
// hundreds of megabytes more of it, which it takes without checking. There
// the batches keep the heap's budget and leave it the other three quarters.
static const size_t kBudgetsInLimit = 8;
// Under a limit of address space the renderer's own reservations come
// first: its code, its threads and their stacks, taken by the time its
// context is current. The batches' budgets are then shares of what is left,
// in which the renderer's working memory for a frame, the field builders'
// threads and the moment of a batch's growth, when the old array and the
// new are both held, must also fit.
static const size_t kBudgetsInRoomLeft = 8;

static bool bsInGl = false;     // growth goes to GL buffers mapped for good

bool batchStoreInGl()
{
    if (bsInGl) return true;
    if (!glStoreAvailable()) return false;
    bsInGl = true;
    if (!addressSpaceLimited()) g_batchBudget *= 2;
    return true;
}

void batchFrameShown()
{
    if (bsInGl) glStoreMark();
}

void batchLeaveRoomForRenderer()
{
    if (!addressSpaceLimited()) return;
    size_t limit = processMemoryLimit(), used = addressSpaceInUse();
    size_t left = used < limit ? limit - used : 0;
    size_t budget = left / kBudgetsInRoomLeft;
    if (budget < g_batchBudget) g_batchBudget = budget;
}

void batchSetBudgetFromMachine()
{
    fitHeapToAddressLimit();
    fitThreadStacksToAddressLimit();
    size_t limit = processMemoryLimit();
    if (limit == SIZE_MAX) return;
    g_batchBudget = limit / kBudgetsInLimit;
}

size_t batchBytes(const LineBatch* b)
{
    return (size_t)b->cap * (size_t)kVertexBytes + (size_t)b->idxCap * (size_t)kIndexBytes;
}

// Grows one array to bytes, keeping its contents; false (array untouched)
// when the allocator refuses.
template <class T>
static bool growArray(T** array, size_t bytes)
{
    T* grown = (T*)realloc(*array, bytes);
    if (!grown) return false;
    *array = grown;
    return true;
}

// Grows one array of b from keep bytes to bytes: on the heap, or, once
// batchStoreInGl has chosen the GL, in a fresh mapped buffer that takes the
// place of the array's own buffer or of the heap array and its copy; false
// (array untouched) when the memory is refused. A GL that refuses holds the
// batch where it is: it grows no further, as when the heap refuses.
template <class T>
static bool growPart(unsigned* name, bool* mapped, T** array, size_t keep, size_t bytes)
{
    if (!bsInGl) return growArray(array, bytes);
    unsigned fresh = 0;
    void* at = *array;
    if (!glStoreGrow(&fresh, &at, keep, bytes)) return false;
    glStoreRelease(name, *mapped);
    if (!*mapped) free(*array);
    *name = fresh;
    *array = (T*)at;
    *mapped = true;
    return true;
}

// The capacity that holds need: cap itself, or the first block doubled
// until it does.
static int64_t grownCap(int64_t cap, int64_t need)
{
    if (need <= cap) return cap;
    int64_t newCap = cap == 0 ? kFirstBatchCap : cap;
    while (newCap < need) newCap *= 2;
    return newCap;
}

// Gives every mapped array of b fresh storage of its size, what the batch
// holds copied over, so that a rebuild need not wait for the GL that may
// still draw the old; the GL frees the old storage once it is done. Only
// when the GL has no memory for it does the rebuild wait instead.
static void renewStorage(LineBatch* b)
{
    size_t half = (size_t)(kVertexBytes / 2);
    struct { unsigned* name; bool mapped; void** array; size_t keep, bytes; } arrays[3] = {
        {&b->glPos, b->posMapped, (void**)&b->pos, (size_t)b->count * half, (size_t)b->cap * half},
        {&b->glCol, b->colMapped, (void**)&b->col, (size_t)b->count * half, (size_t)b->cap * half},
        {&b->glIdx, b->idxMapped, (void**)&b->idx, (size_t)b->indices * (size_t)kIndexBytes,
         (size_t)b->idxCap * (size_t)kIndexBytes}};
    for (auto& a : arrays) {
        if (!a.mapped) continue;
        unsigned fresh = 0;
        void* at = *a.array;
        if (!glStoreGrow(&fresh, &at, a.keep, a.bytes)) return glStoreWait();
        glStoreRelease(a.name, true);
        *a.name = fresh;
        *a.array = at;
    }
}

// Readies b for a change: a batch emptied by setting count to 0 names no
// vertex any more, and what the GL may still be drawing is not written
// over. The GL is done with a draw when a fence placed after it
// (batchFrameShown) has been passed; it is looked at, never waited on.
static void beforeChange(LineBatch* b)
{
    b->generation++;
    if (b->count == 0 && b->indices > 0) {
        b->indices = 0;
        b->chunkCount = 0;
    }
    if (b->drawnBeforeMark != 0 && !glStorePassed(b->drawnBeforeMark)) renewStorage(b);
    b->drawnBeforeMark = 0;
}

// Gives the arrays room for exactly newCap vertices and newIdxCap indices
// (never fewer than they hold); false (batch untouched) when that memory
// cannot be had, or after a quit signal, which is looked at before each
// array: the run is ending, and a large array takes a second to be had.
static bool growTo(LineBatch* b, int64_t newCap, int64_t newIdxCap)
{
    if (newCap < b->cap) newCap = b->cap;
    if (newIdxCap < b->idxCap) newIdxCap = b->idxCap;
    if (newCap == b->cap && newIdxCap == b->idxCap) return true;
    if (newCap > INT32_MAX || newIdxCap > INT32_MAX || quitSignalled()) return false;
    int64_t bytes = newCap * kVertexBytes + newIdxCap * kIndexBytes;
    if ((uint64_t)bytes > (uint64_t)g_batchBudget) return false;
    // An array grown before a refusal is merely larger than its capacity
    // says: the batch is still consistent.
    size_t arrayBytes = (size_t)(newCap * kVertexBytes / 2);
    size_t keep = (size_t)b->cap * (size_t)(kVertexBytes / 2);
    if (newCap > b->cap) {
        if (!growPart(&b->glPos, &b->posMapped, &b->pos, keep, arrayBytes) || quitSignalled() ||
            !growPart(&b->glCol, &b->colMapped, &b->col, keep, arrayBytes))
            return false;
        b->cap = (int)newCap;
    }
    if (newIdxCap > b->idxCap) {
        if (quitSignalled() ||
            !growPart(&b->glIdx, &b->idxMapped, &b->idx, (size_t)b->idxCap * (size_t)kIndexBytes,
                      (size_t)(newIdxCap * kIndexBytes)))
            return false;
        b->idxCap = (int)newIdxCap;
    }
    return true;
}

// Makes room for count + vertices vertices and indices + more indices by
// doubling; false (batch untouched) when that memory cannot be had.
bool batchReserve(LineBatch* b, int vertices, int more)
{
    beforeChange(b);
    return growTo(b, grownCap(b->cap, (int64_t)b->count + vertices),
                  grownCap(b->idxCap, (int64_t)b->indices + more));
}

bool batchEnsure(LineBatch* b, int extra)
{
    return batchReserve(b, extra, extra);
}

// Exactly what is wanted when that fits; otherwise the largest multiple of
// the first block of vertices, with its indices in proportion in whole
// blocks too, that the budget and the allocator grant, found by asking for
// ever less (a refusal changes nothing). Doubling would land only on powers
// of two and could leave most of the budget unused.
int64_t batchGrowWithinBudget(LineBatch* b, int64_t wantVertices, int64_t wantIndices)
{
    beforeChange(b);
    if (growTo(b, wantVertices, wantIndices)) return b->cap;
    double share = wantVertices > 0 ? (double)wantIndices / (double)wantVertices : 1.0;
    int64_t most = (int64_t)(g_batchBudget / (size_t)kVertexBytes);
    if (most > wantVertices) most = wantVertices;
    if (most > INT32_MAX) most = INT32_MAX;
    // Blocks of vertices: none always fits, as it asks for nothing new.
    int64_t lo = 0, hi = most / kFirstBatchCap;
    while (lo < hi) {
        int64_t mid = lo + (hi - lo + 1) / 2;
        double indexBlocks = ceil((double)mid * share);
        double indices = indexBlocks * kFirstBatchCap;
        if (indices > (double)wantIndices) indices = (double)wantIndices;
        if (indices > (double)INT32_MAX) indices = (double)INT32_MAX;
        if (growTo(b, mid * kFirstBatchCap, (int64_t)indices)) lo = mid;
        else hi = mid - 1;
    }
    return b->cap;
}

bool batchEnsureChunks(LineBatch* b, int n)
{
    if (n <= b->chunkCap) return true;
    int newCap = b->chunkCap == 0 ? kFirstChunkCap : b->chunkCap;
    while (newCap < n) {
        if (newCap > INT32_MAX / 2) return false;
        newCap *= 2;
    }
    if (!growArray(&b->chunks, (size_t)newCap * sizeof(BatchChunk))) return false;
    b->chunkCap = newCap;
    return true;
}

// Ends the chunk being written at the batch's current counts.
static void endChunk(LineBatch* b)
{
    if (b->chunkCount == 0) return;
    BatchChunk& c = b->chunks[b->chunkCount - 1];
    c.indices = b->indices - c.firstIndex;
    c.vertices = b->count - c.firstVertex;
}

// Chunks cover the segments from the first on: the first chunk starts at
// the batch's start, and without room for a new one the open chunk goes on.
void batchOpenChunk(LineBatch* b)
{
    if (!batchEnsureChunks(b, b->chunkCount + 1)) return;
    endChunk(b);
    BatchChunk& c = b->chunks[b->chunkCount];
    if (b->chunkCount == 0) c = {0, 0, 0, 0, {0, 0, 0}, {0, 0, 0}};
    else c = {b->indices, 0, b->count, 0, {0, 0, 0}, {0, 0, 0}};
    b->chunkCount++;
}

void batchCloseChunks(LineBatch* b)
{
    endChunk(b);
    for (int k = 0; k < b->chunkCount; k++) chunkBounds(b, &b->chunks[k]);
}

// The box of the floats p[0 .. floats), three coordinates a vertex, into lo
// and hi; false when one of them is not finite.
static bool chunkBoxOf(const float* p, long floats, float lo3[3], float hi3[3])
{
    const int kBlock = 12;
    float lo[kBlock], hi[kBlock], finite[kBlock];
    for (int k = 0; k < kBlock; k++) {
        lo[k] = INFINITY;
        hi[k] = -INFINITY;
        finite[k] = 0.0f;
    }
    long f = 0;
    for (; f + kBlock <= floats; f += kBlock)
        for (int k = 0; k < kBlock; k++) {
            float x = p[f + k];
            lo[k] = x < lo[k] ? x : lo[k];
            hi[k] = x > hi[k] ? x : hi[k];
            finite[k] += x * 0.0f;
        }
    for (int k = 0; f < floats; f++, k++) {   // the last vertices, fewer than four
        float x = p[f];
        lo[k] = x < lo[k] ? x : lo[k];
        hi[k] = x > hi[k] ? x : hi[k];
        finite[k] += x * 0.0f;
    }
    bool allFinite = true;
    for (int a = 0; a < 3; a++) {
        lo3[a] = INFINITY;
        hi3[a] = -INFINITY;
    }
    for (int k = 0; k < kBlock; k++) {   // float k of a block is coordinate k % 3
        int a = k % 3;
        if (lo[k] < lo3[a]) lo3[a] = lo[k];
        if (hi[k] > hi3[a]) hi3[a] = hi[k];
        if (finite[k] != 0.0f) allFinite = false;
    }
    return allFinite;
}

// A vertex that is not a finite point makes the box the whole space: the
// chunk is then never left out. The positions are read as one run of
// floats, four vertices (twelve floats) at a time, each of the twelve with
// its own running bounds, so that the loop has no branch and no shuffle;
// a float times zero is zero only when the float is finite. Its SSE2 twin,
// chunkBoxSse2, keeps the twelve bounds in registers.
void chunkBounds(const LineBatch* b, BatchChunk* c)
{
    const float* p = b->pos + 3 * (size_t)c->firstVertex;
    long floats = 3L * c->vertices;
    bool allFinite = true;
#ifdef MIRAZHUL_X86_LANES
    if (g_lanes >= 4) allFinite = chunkBoxSse2(p, floats, c->lo, c->hi);
    else
#endif
    allFinite = chunkBoxOf(p, floats, c->lo, c->hi);
    chunkTakeBox(c, c->lo, c->hi, allFinite);
}

void chunkTakeBox(BatchChunk* c, const float lo[3], const float hi[3], bool allFinite)
{
    for (int a = 0; a < 3; a++) {
        bool whole = !allFinite || !std::isfinite(lo[a]) || !std::isfinite(hi[a]);
        c->lo[a] = whole ? -INFINITY : lo[a];
        c->hi[a] = whole ? INFINITY : hi[a];
    }
}
