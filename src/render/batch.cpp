// render/batch.cpp -- the two line batches and their growth.
#include "render/batch.h"

#include <cstdint>           // Required for: int64_t, INT32_MAX, SIZE_MAX
#include <cstdlib>           // Required for: realloc()

#include "system/memory.h"

LineBatch gTerr  = {nullptr, nullptr, 0, 0};
LineBatch gCacti = {nullptr, nullptr, 0, 0};

// Until main reads the machine's memory, a gigabyte per batch.
size_t g_batchBudget = (size_t)1 << 30;

static const int     kFirstBatchCap = 8192;     // vertices in the first block
static const int64_t kBytesPerVertex = 24;      // 3 position + 3 colour floats

// Each batch has its own budget; the GL keeps a copy of each batch in this
// process's memory too (the software renderer's buffer objects, or the
// copy it makes to draw client arrays). So both batches and both copies
// take up to four budgets, and four budgets are half of what the process
// may use: the other half is the program, its libraries and threads, and
// the moment of a rebuild when an old copy is still held.
static const size_t kBudgetsInLimit = 8;

void batchSetBudgetFromMachine()
{
    fitHeapToAddressLimit();
    size_t limit = processMemoryLimit();
    if (limit == SIZE_MAX) return;
    g_batchBudget = limit / kBudgetsInLimit;
}

// Gives both arrays room for exactly newCap vertices (never fewer than the
// batch holds); false (batch untouched) when that memory cannot be had.
static bool growTo(LineBatch* b, int64_t newCap)
{
    if (newCap <= b->cap) return true;
    if (newCap > INT32_MAX) return false;
    int64_t bytes = newCap * kBytesPerVertex;
    if ((uint64_t)bytes > (uint64_t)g_batchBudget) return false;
    size_t arrayBytes = (size_t)(bytes / 2);
    float* pos = (float*)realloc(b->pos, arrayBytes);
    if (!pos) return false;
    b->pos = pos;
    float* col = (float*)realloc(b->col, arrayBytes);
    if (!col) return false;   // pos is merely larger than cap says: still consistent
    b->col = col;
    b->cap = (int)newCap;
    return true;
}

// Makes room for count + extra vertices by doubling; false (batch untouched)
// when that memory cannot be had.
bool batchEnsure(LineBatch* b, int extra)
{
    b->generation++;
    int64_t need = (int64_t)b->count + extra;
    if (need <= b->cap) return true;
    int64_t newCap = b->cap == 0 ? kFirstBatchCap : b->cap;
    while (newCap < need) newCap *= 2;
    return growTo(b, newCap);
}

// Exactly want when that fits; otherwise the largest multiple of the first
// block that the budget and the allocator grant, found by asking for ever
// less (a refusal changes nothing). Doubling would land only on powers of
// two and could leave most of the budget unused.
int64_t batchGrowWithinBudget(LineBatch* b, int64_t want)
{
    b->generation++;
    if (growTo(b, want)) return b->cap;
    int64_t most = (int64_t)(g_batchBudget / kBytesPerVertex);
    if (most > want) most = want;
    if (most > INT32_MAX) most = INT32_MAX;
    int64_t lo = b->cap / kFirstBatchCap, hi = most / kFirstBatchCap;
    while (lo < hi) {
        int64_t mid = lo + (hi - lo + 1) / 2;
        if (growTo(b, mid * kFirstBatchCap)) lo = mid;
        else hi = mid - 1;
    }
    return b->cap;
}
