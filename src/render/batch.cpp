// render/batch.cpp -- the two line batches and their growth.
#include "render/batch.h"

#include <cstdint>           // Required for: int64_t, INT32_MAX
#include <cstdlib>           // Required for: realloc()
#include <unistd.h>          // Required for: sysconf()

LineBatch gTerr  = {nullptr, nullptr, 0, 0};
LineBatch gCacti = {nullptr, nullptr, 0, 0};

// Until main reads the machine's memory, a gigabyte per batch.
size_t g_batchBudget = (size_t)1 << 30;

static const int     kFirstBatchCap = 8192;     // vertices in the first block
static const int64_t kBytesPerVertex = 24;      // 3 position + 3 colour floats

// Sets the batch budget to a quarter of physical memory: the kernel would
// rather overcommit and kill us later than refuse an allocation.
void batchSetBudgetFromMachine()
{
    long pages = sysconf(_SC_PHYS_PAGES);
    long pageSize = sysconf(_SC_PAGE_SIZE);
    if (pages <= 0 || pageSize <= 0) return;
    g_batchBudget = (size_t)((unsigned long long)pages * (unsigned long long)pageSize / 4);
}

// Makes room for count + extra vertices; false (batch untouched) when that
// memory cannot be had.
bool batchEnsure(LineBatch* b, int extra)
{
    b->generation++;
    int64_t need = (int64_t)b->count + extra;
    if (need <= b->cap) return true;
    int64_t newCap = b->cap == 0 ? kFirstBatchCap : b->cap;
    while (newCap < need) newCap *= 2;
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
