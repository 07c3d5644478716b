// render/batch.h -- growable line batches and their drawing.
//
// A LineBatch holds line segments over shared vertices: the parallel arrays
// pos (x, y, z) and col (r, g, b) hold each vertex once, and the index array
// idx names the segments, segment k running from vertex idx[2k] to vertex
// idx[2k + 1]. A ring vertex where four segments of a tube meet is stored
// once and named four times. A writer of single segments appends one by
// calling batchEnsure(b, 2), writing the two vertices at indices count and
// count + 1 and the two indices at idx[indices], idx[indices + 1], and
// adding 2 to count and to indices (batchSegment does all of that); a writer
// of shared vertices reserves its vertices and indices with batchReserve
// first. Rebuilding a mesh
// sets count to 0 (batchEmpty, or count alone: the next batchEnsure then
// drops the segments and chunks too) and writes again: the arrays only grow
// (8192 vertices, or indices, first, then doubling, or to a whole mesh's
// size within the budget: batchGrowWithinBudget) and never shrink.
//
// The segments are drawn in chunks: runs of segments that lie together in
// the world (a piece of a row of cells), each with the box that bounds its
// vertices. A chunk whose box lies wholly outside the view is not sent to
// the GL at all. Chunks follow one another through the index array in order
// and cover it from the start; segments past the last chunk, and every
// segment of a batch without chunks, are always drawn.
//
// One way holds and draws a batch, beside the plain form below; what the GL
// offers decides, once, where its three arrays live:
//
//   GL has                         held where                drawn how
//   persistent mappings and        the GL's buffers, mapped  glDrawRangeElements
//     fences (4.4, or 3.2 with     for good: the builders    from those buffers
//     ARB_buffer_storage)          write into them; once
//   buffer objects (1.5; WebGL 2)  the heap, and a copy in   glDrawRangeElements
//                                  each array's buffer,      from the copies
//                                  made anew with
//                                  glBufferData after a
//                                  change
//   neither (1.1)                  the heap                  client arrays, in
//                                                            slices
//
// The GL keeps drawing what it has while a rebuild writes, and nothing
// waits for it: a batch the GL may still be drawing is written into fresh
// storage (a copy made anew, or new mapped buffers), the GL keeping the old
// until it is done, so that only that is held twice (render/batchstore.h).
//
//   gTerr       the terrain mesh (terrain/mesh.h fills it)
//   gCacti      the cactus field (cacti/field.h fills it)
//
//   batchReserve(b, vertices, indices)  room for count + vertices vertices
//                          and for b->indices + indices indices; false when
//                          that would take the batch past g_batchBudget
//                          bytes or the allocation fails -- the batch is
//                          then left exactly as it was and the writer stops
//                          adding
//   batchEnsure(b, extra)  batchReserve(b, extra, extra): room for extra
//                          vertices, each its own endpoint
//   batchDraw(b)           draws the segments as GL_LINES, those of chunks
//                          the view cannot show left out, as the table above
//                          says; an empty batch touches no GL state
//   batchStoreInGl()       from now on, with a GL current that maps buffers
//                          persistently and has fences, the batches' arrays
//                          grow as GL buffer objects mapped for good (the
//                          table's first row), and g_batchBudget doubles,
//                          once. False, changing nothing, on a GL without
//                          them. Should the GL refuse a buffer later, the
//                          batch grows no further, as when the heap refuses
//   batchFrameShown()      once a frame is shown: the GL is given a fence
//                          after the frame, which a rebuild of a batch drawn
//                          in it looks at (never waiting) to know whether it
//                          may write in place
//   batchLeaveRoomForRenderer()  under a limit of address space, once the
//                          GL context is current and its threads are up:
//                          lowers g_batchBudget to an eighth of the address
//                          space the limit leaves, so that the renderer's
//                          reservations come before the batches'
//   batchSend(b)           makes b's copies in the GL now, as its next draw
//                          would, drawing nothing: so that the first frame
//                          after a build does not carry the copy
//   batchGeneration(b)     a number that moves with every batchEnsure on b:
//                          the batch may have changed since it last had
//                          this value. Every writer reserves before it
//                          writes, so this is how batchDraw knows its copy
//                          is stale without help from the builders
//   batchSegment(...)      the append sequence above for one segment
//   batchEmpty(b)          no vertices, segments or chunks, arrays kept
//   batchBytes(b)          the bytes b's arrays take, as the budget counts
//   batchGrowWithinBudget(b, vertices, indices)  for a mesh whose whole size
//                          is known: grows b to exactly that many vertices
//                          and indices when its budget and the allocator
//                          allow, otherwise to the largest multiple of 8192
//                          vertices they allow, with the indices in the same
//                          proportion rounded up to a multiple of 8192 (never
//                          more than asked, never shrinking either array);
//                          returns cap
//   nearestThatFits(farthest, room, verticesWithin)  for a mesh that
//                          cannot be held whole: the largest distance d, at
//                          most farthest, whose vertices (verticesWithin(d),
//                          growing with d) fit in room; -1 when not even
//                          distance 0 fits. d is any non-negative measure
//                          that grows with the distance from the camera
//                          (the distance, or its square). A mesh cut there
//                          keeps what is nearest the camera and loses its
//                          far edge
//
// Chunks, for the writers:
//   batchEnsureChunks(b, n)  room for n chunks; false when the memory is
//                          not there (the writer then records none, and the
//                          batch is drawn whole)
//   batchOpenChunk(b)      ends the chunk being written (if any) at the
//                          batch's current counts and starts the next one
//                          there; does nothing when there is no room
//   batchCloseChunks(b)    ends the last chunk and bounds every chunk that
//                          batchOpenChunk started
//   chunkBounds(b, c)      sets chunk c's box from its vertices
//   chunkTakeBox(c, lo, hi, allFinite)  sets chunk c's box to lo..hi, as
//                          chunkBounds does from the box of its vertices
//                          and whether they were all finite: the whole
//                          space where they were not, or along an axis
//                          whose bounds are not finite (no vertex at all)
//   chunkBoxSse2(p, floats, lo, hi)  (x86-64 only) its box of the floats
//                          at p in registers, the same bits; false when one
//                          of them is not finite
//
// Plain form -- the literal drawing, kept to be read first and to hold the
// chunked drawing to its pictures:
//   batchDrawPlain(b)      every segment, its two vertices sent one after the
//                          other as independent lines in one call, no chunk
//                          left out: what the batch would be drawn as without
//                          shared vertices or chunks. batchDraw draws this
//                          way throughout when the environment variable
//                          MIRAZHUL_PLAIN_DRAWING is set (to anything but 0)
//                          at the first draw
#pragma once
#include <cstddef>          // Required for: size_t
#include <cstdint>          // Required for: int64_t, uint32_t
#include <cstring>          // Required for: memcpy()
#include "render/vecmath.h"

// A run of a batch's segments and the box of the vertices they use.
struct BatchChunk {
    int firstIndex, indices;    // its segments: idx[firstIndex .. firstIndex + indices)
    int firstVertex, vertices;  // the vertices they use: firstVertex .. + vertices
    float lo[3], hi[3];         // the box of those vertices
};

struct LineBatch {
    float* pos;   // 3 floats per vertex, cap vertices
    float* col;   // 3 floats per vertex, cap vertices
    int    count; // vertices written
    int    cap;   // vertices both arrays hold
    unsigned generation = 0;   // moved by every batchEnsure: see batchGeneration
    uint32_t* idx = nullptr;   // 2 vertex numbers per segment, idxCap of them
    int indices = 0;           // indices written, always even
    int idxCap = 0;            // indices the array holds
    BatchChunk* chunks = nullptr;
    int chunkCount = 0;        // chunks written
    int chunkCap = 0;          // chunks the array holds
    // Each array's GL buffer, 0 while it has none: the array's own storage
    // where the array is the buffer's mapping (its *Mapped flag, see
    // batchStoreInGl), otherwise a copy of it that the next draw brings up
    // to date after a change.
    mutable unsigned glPos = 0, glCol = 0, glIdx = 0;
    bool posMapped = false, colMapped = false, idxMapped = false;
    // What the copies hold: batchGeneration and the counts at the copy, and
    // whether the GL took it.
    mutable unsigned sentGeneration = 0;
    mutable int sentCount = -1, sentIndices = -1;
    mutable bool sentUsable = false;
    // The fence that follows the GL's last draw from the mapped arrays since
    // they were written (see batchFrameShown), 0 when it has not drawn them.
    mutable unsigned drawnBeforeMark = 0;
};

extern LineBatch gTerr;
extern LineBatch gCacti;

// Most bytes one batch's arrays may take. batchSetBudgetFromMachine()
// sets it, once at start, to an eighth of the memory the process may use
// (system/memory.h): both batches and the GL's copies of them then stay
// within half of it. batchStoreInGl() doubles it, once, where the batches
// are held once, in the GL's own buffers: both batches then take that half
// alone -- except under a limit of address space (addressSpaceLimited),
// where the renderer needs the room it reserves, and
// batchLeaveRoomForRenderer() then takes the budget from what the renderer
// leaves. Under such a limit it also keeps the heap and the threads' stacks
// from reserving that space for nothing (fitHeapToAddressLimit,
// fitThreadStacksToAddressLimit). A lower budget makes the limit reachable:
// a batch at it stops growing.
extern size_t g_batchBudget;

void batchSetBudgetFromMachine();
bool batchStoreInGl();
void batchLeaveRoomForRenderer();
void batchFrameShown();
bool batchReserve(LineBatch* b, int vertices, int indices);
bool batchEnsure(LineBatch* b, int extra);
void batchDraw(const LineBatch* b);
void batchDrawPlain(const LineBatch* b);
void batchSend(const LineBatch* b);
size_t batchBytes(const LineBatch* b);

bool batchEnsureChunks(LineBatch* b, int n);
void batchOpenChunk(LineBatch* b);
void batchCloseChunks(LineBatch* b);
void chunkBounds(const LineBatch* b, BatchChunk* c);
void chunkTakeBox(BatchChunk* c, const float lo[3], const float hi[3], bool allFinite);
bool chunkBoxSse2(const float* p, long floats, float lo[3], float hi[3]);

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
    bt->idx[bt->indices] = (uint32_t)bt->count;
    bt->idx[bt->indices + 1] = (uint32_t)bt->count + 1;
    bt->count += 2;
    bt->indices += 2;
    return true;
}

// Empties b for a rebuild: no vertices, no segments, no chunks.
inline void batchEmpty(LineBatch* b)
{
    b->count = 0;
    b->indices = 0;
    b->chunkCount = 0;
}

int64_t batchGrowWithinBudget(LineBatch* b, int64_t wantVertices, int64_t wantIndices);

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
