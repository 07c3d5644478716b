// cacti/field_plain.cpp -- the cactus field rebuild, written as it is defined.
//
// Every cell of the square around the camera, rows of increasing z, cells
// of increasing x: a cell's cactus is built when it stands within reach
// V + D of the camera (on the circle counts as within) and not strictly
// inside any crater. Which cells hold a cactus, and where, is the very
// function the fast rebuild calls (cellCactus, cacti/field.h).
#include "cacti/field.h"

#include <cmath>             // Required for: floorf(), sqrtf()
#include <cstdint>           // Required for: int32_t

#include "state/camera.h"    // Required for: camPos
#include "state/settings.h"  // Required for: g_viewRadius
#include "cacti/cactus.h"    // Required for: buildCactusPlain()
#include "render/batch.h"    // Required for: LineBatch

void rebuildCactusFieldPlain(LineBatch* batch)
{
    float V = g_viewRadius;
    float cx = camPos.x;
    float cz = camPos.z;
    float R = V + fieldMargin(V);
    batchEmpty(batch);
    int32_t iz0 = (int32_t)floorf((cz - R) / kCellSize);
    int32_t ix0 = (int32_t)floorf((cx - R) / kCellSize);
    for (int32_t iz = iz0; kCellSize * (float)iz <= cz + R; iz++)
        for (int32_t ix = ix0; kCellSize * (float)ix <= cx + R; ix++) {
            float px, pz;
            if (!cellCactus(ix, iz, &px, &pz)) continue;
            float d2 = (px - cx) * (px - cx) + (pz - cz) * (pz - cz);
            if (d2 > R * R) continue;
            if (insideCrater(px, pz)) continue;
            if (!buildCactusPlain(*batch, px, pz, sqrtf(d2))) return;
        }
}
