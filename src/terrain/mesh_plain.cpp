// terrain/mesh_plain.cpp -- the terrain rebuild, written as it is defined.
//
// Every grid point's height (terrainHeightPlain) and colour, rows of
// increasing z outermost; then, in the same order, each point inside the
// cull disc appends its +x and its +z segment, one checked segment at a
// time. The grid's sizes come from terrainLayout, which the fast rebuild
// uses too.
#include "terrain/mesh.h"

#include <cmath>             // Required for: fmaxf()
#include <vector>            // Required for: std::vector

#include "state/camera.h"    // Required for: camPos
#include "state/settings.h"  // Required for: S
#include "render/batch.h"    // Required for: LineBatch, batchSegment()
#include "render/vecmath.h"  // Required for: hsv2rgb(), clampLowFirst()
#include "terrain/height.h"  // Required for: terrainHeightPlain()

void rebuildTerrainMeshPlain(LineBatch* b)
{
    static std::vector<float> hgt, cr, cg, cb;
    batchEmpty(b);
    TerrainLayout L = terrainLayout(camPos.x, camPos.z);
    int n = L.n;
    hgt.resize((size_t)n * n); cr.resize(hgt.size()); cg.resize(hgt.size()); cb.resize(hgt.size());
    for (int j = 0; j < n; j++) {
        for (int i = 0; i < n; i++) {
            int k = j * n + i;
            float x = L.x0 + (float)i * L.a, z = L.z0 + (float)j * L.a;
            float h = terrainHeightPlain(x, z);
            hgt[k] = h;
            float rel = h / fmaxf(S.mountainMaxH, 1.0f);
            rel = clampLowFirst(rel, 0.0f, 1.0f);
            Rgb c = hsv2rgb(S.terrainHue, 0.55f, 0.3f + 0.55f * rel);
            cr[k] = c.r; cg[k] = c.g; cb[k] = c.b;
        }
    }
    for (int j = 0; j < n; j++) {
        for (int i = 0; i < n; i++) {
            int k = j * n + i;
            float x = L.x0 + (float)i * L.a, z = L.z0 + (float)j * L.a;
            float dx = x - camPos.x, dz = z - camPos.z;
            if (dx * dx + dz * dz > L.cullR * L.cullR) continue;
            Vec3 p = {x, hgt[k], z};
            Rgb pc = {cr[k], cg[k], cb[k]};
            if (i < n - 1 &&
                !batchSegment(b, p, pc, {x + L.a, hgt[k + 1], z}, {cr[k + 1], cg[k + 1], cb[k + 1]}))
                return;
            if (j < n - 1 &&
                !batchSegment(b, p, pc, {x, hgt[k + n], z + L.a}, {cr[k + n], cg[k + n], cb[k + n]}))
                return;
        }
    }
}
