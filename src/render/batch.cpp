// render/batch.cpp (stub, being written).
#include "render/batch.h"
LineBatch gTerr = {nullptr, nullptr, 0, 0};
LineBatch gCacti = {nullptr, nullptr, 0, 0};
size_t g_batchBudget = (size_t)1 << 30;
void batchSetBudgetFromMachine() {}
bool batchEnsure(LineBatch*, int) { return false; }
void batchDraw(const LineBatch*) {}
