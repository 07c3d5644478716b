// cacti/field.cpp -- the cactus field stage: placement on the cell grid and its cache.
//
// A cell's cactus follows from latticeHash of the cell's indices alone, so a
// rebuild reproduces every cactus where the old and new squares overlap.
#include "cacti/field.h"

#include <cmath>            // Required for: floorf(), fmaxf(), sqrtf()
#include <cstdint>          // Required for: int32_t, uint32_t

#include "app/camera.h"
#include "app/settings.h"
#include "cacti/cactus.h"
#include "render/batch.h"
#include "terrain/height.h"
#include "terrain/noise.h"

CactusCacheKey ck = {};

// Cells are 3 x 3 world units.
static const float kCellSize = 3.0f;
// A cactus stands within 0.35 of a cell from its centre, so never outside it.
static const float kJitter = 0.7f;
// The margin is this share of the render distance, but never below kMinMargin.
static const float kMarginShare = 0.12f;
static const float kMinMargin = 16.0f;
// The camera may travel this share of the margin before the field is rebuilt.
static const float kReuseShare = 0.9f;

// a * i + b on the lattice, wrapping in 32 bits like every hash input.
static int32_t cellHashInput(uint32_t a, int32_t i, uint32_t b)
{
    return (int32_t)(a * (uint32_t)i + b);
}

// latticeHash reduced by its low 24 bits to a fraction in 0..1.
static float cellFraction(int32_t i, int32_t j)
{
    return (float)(latticeHash(i, j) & 0xFFFFFFu) / 16777215.0f;
}

// True when gCacti was built for this camera position and these settings.
static bool fieldStillFits(float cx, float cz, float V, float D)
{
    if (!ck.valid) return false;
    float dx = cx - ck.x;
    float dz = cz - ck.z;
    float reuse = kReuseShare * D;
    if (dx * dx + dz * dz > reuse * reuse) return false;
    return V == ck.viewRadius && S.cactusFreq == ck.cactusFreq &&
           S.cactusSizeVar == ck.cactusSizeVar && S.cactusMinSize == ck.cactusMinSize &&
           S.cactusMaxSize == ck.cactusMaxSize && S.cactusHue == ck.cactusHue &&
           S.maxArms == ck.maxArms;
}

// True when (px, pz) lies strictly inside a crater.
static bool insideCrater(float px, float pz)
{
    for (int c = 0; c < g_nCraters; c++) {
        float dx = px - g_craters[c].x;
        float dz = pz - g_craters[c].z;
        if (dx * dx + dz * dz < g_craters[c].radius * g_craters[c].radius) return true;
    }
    return false;
}

// Builds the cactus of cell (ix, iz) if it has one within reach R of the
// camera; false once gCacti can take no more.
static bool buildCell(int32_t ix, int32_t iz, float cx, float cz, float R)
{
    float p = cellFraction(cellHashInput(991u, ix, 7u), cellHashInput(787u, iz, 13u));
    if (p >= S.cactusFreq) return true;
    float jx = cellFraction(cellHashInput(5u, ix, 1u), cellHashInput(9u, iz, 2u));
    float jz = cellFraction(cellHashInput(11u, ix, 3u), cellHashInput(3u, iz, 4u));
    float px = ((float)ix + 0.5f) * kCellSize + (jx - 0.5f) * kCellSize * kJitter;
    float pz = ((float)iz + 0.5f) * kCellSize + (jz - 0.5f) * kCellSize * kJitter;
    float d2 = (px - cx) * (px - cx) + (pz - cz) * (pz - cz);
    if (d2 > R * R) return true;
    if (insideCrater(px, pz)) return true;
    return buildCactus(gCacti, px, pz, sqrtf(d2));
}

// Refills gCacti row by row (increasing z, then x) with every cactus within
// reach R; stops early, keeping what was built, when the batch is full.
static void rebuildField(float cx, float cz, float R)
{
    gCacti.count = 0;
    int32_t iz0 = (int32_t)floorf((cz - R) / kCellSize);
    int32_t ix0 = (int32_t)floorf((cx - R) / kCellSize);
    for (int32_t iz = iz0; kCellSize * (float)iz <= cz + R; iz++)
        for (int32_t ix = ix0; kCellSize * (float)ix <= cx + R; ix++)
            if (!buildCell(ix, iz, cx, cz, R)) return;
}

void updateCactusField()
{
    float V = g_viewRadius;
    float cx = camPos.x;
    float cz = camPos.z;
    float D = fmaxf(kMarginShare * V, kMinMargin);
    if (fieldStillFits(cx, cz, V, D)) return;

    rebuildField(cx, cz, V + D);

    // Stored even after a rebuild cut short by the batch's budget: the same
    // settings would only run out of room again in every frame.
    ck.valid = 1;
    ck.x = cx;
    ck.z = cz;
    ck.viewRadius = V;
    ck.cactusFreq = S.cactusFreq;
    ck.cactusSizeVar = S.cactusSizeVar;
    ck.cactusMinSize = S.cactusMinSize;
    ck.cactusMaxSize = S.cactusMaxSize;
    ck.cactusHue = S.cactusHue;
    ck.maxArms = S.maxArms;
}
