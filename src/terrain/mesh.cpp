// terrain/mesh.cpp -- the terrain stage: the cached wire mesh of the ground.
#include "terrain/mesh.h"

#include <cmath>             // Required for: fmaxf(), floorf(), ceilf()
#include <cstdint>           // Required for: uint64_t
#include <cstdlib>           // Required for: realloc()

#include "app/camera.h"      // Required for: camPos
#include "app/lifecycle.h"   // Required for: dieOutOfMemory()
#include "app/settings.h"    // Required for: S, g_viewRadius
#include "render/batch.h"    // Required for: gTerr, batchSegment()
#include "render/vecmath.h"  // Required for: hsv2rgb()
#include "terrain/height.h"  // Required for: terrainHeight()

TerrainCacheKey tk = {};

// The largest grid (700 x 700 points of four floats) is under 8 MB.
size_t g_terrainScratchBudget = (size_t)64 << 20;

static const float kMinGridStep = 2.5f;
static const float kGridPointsPerView = 360.0f;  // 2V / 360 per step
static const float kMinFogEnd = 23.0f;           // as the frame's fog
static const float kFogEndInset = 8.0f;
static const float kMarginShare = 0.18f;         // of the render distance
static const float kMinMargin = 24.0f;
static const float kRebuildShare = 0.9f;         // of the margin
static const int   kMaxGridSide = 700;
static const float kTerrainSaturation = 0.55f;
static const float kDarkValue = 0.3f;            // ground at or below 0
static const float kValueSpan = 0.55f;           // brightest 0.85 at full height

// How far the camera may move from the build position, D.
static float rebuildMargin()
{
    return fmaxf(kMarginShare * g_viewRadius, kMinMargin);
}

// Step, distances, side and origin of a build around (camX, camZ).
TerrainLayout terrainLayout(float camX, float camZ)
{
    TerrainLayout L;
    L.a = fmaxf(2.0f * g_viewRadius / kGridPointsPerView, kMinGridStep);
    L.fogEnd = fmaxf(kMinFogEnd, g_viewRadius - kFogEndInset);
    L.margin = rebuildMargin();
    L.halfExt = 2.0f * L.a + L.fogEnd + L.margin;
    int n = (int)ceilf(2.0f * L.halfExt / L.a) + 1;
    L.n = n < kMaxGridSide ? n : kMaxGridSide;
    L.cullR = L.fogEnd + L.margin + L.a;
    // Anchored to multiples of the step so the points never shimmer.
    L.x0 = floorf((camX - L.halfExt) / L.a) * L.a;
    L.z0 = floorf((camZ - L.halfExt) / L.a) * L.a;
    return L;
}

// True when gTerr was built from exactly this camera neighbourhood and
// these settings.
static bool terrainKeyMatches(float camX, float camZ)
{
    if (!tk.valid) return false;
    float dx = camX - tk.x, dz = camZ - tk.z;
    float reuse = kRebuildShare * rebuildMargin();
    if (!(dx * dx + dz * dz <= reuse * reuse)) return false;
    return g_viewRadius == tk.viewRadius && S.terrainHue == tk.terrainHue &&
           S.mountainFreq == tk.mountainFreq && S.mountainRough == tk.mountainRough &&
           S.mountainMinH == tk.mountainMinH && S.mountainMaxH == tk.mountainMaxH;
}

// Grows the four scratch arrays to points floats each, or ends the program.
static void growScratch(float** hgt, float** cr, float** cg, float** cb, int points)
{
    uint64_t bytes = (uint64_t)points * sizeof(float);
    if (bytes * 4 > g_terrainScratchBudget) dieOutOfMemory("terrain grid");
    float** arrays[4] = {hgt, cr, cg, cb};
    for (float** arr : arrays) {
        float* grown = (float*)realloc(*arr, (size_t)bytes);
        if (!grown) dieOutOfMemory("terrain grid");
        *arr = grown;
    }
}

// Heights and height colours of every grid point, the cull disc's
// neighbours included.
static void fillGrid(const TerrainLayout& L, float* hgt, float* cr, float* cg, float* cb)
{
    int n = L.n;
    for (int j = 0; j < n; j++) {
        for (int i = 0; i < n; i++) {
            int k = j * n + i;
            float x = L.x0 + (float)i * L.a, z = L.z0 + (float)j * L.a;
            float h = terrainHeight(x, z);
            hgt[k] = h;
            float rel = h / fmaxf(S.mountainMaxH, 1.0f);
            rel = rel < 0.0f ? 0.0f : (rel > 1.0f ? 1.0f : rel);
            Rgb c = hsv2rgb(S.terrainHue, kTerrainSaturation, kDarkValue + kValueSpan * rel);
            cr[k] = c.r; cg[k] = c.g; cb[k] = c.b;
        }
    }
}

// Appends the +x and +z segments of every point inside the cull disc.
bool appendTerrainSegments(LineBatch* b, const TerrainGrid& g,
                           float camX, float camZ, float cullR)
{
    int n = g.n;
    for (int j = 0; j < n; j++) {
        for (int i = 0; i < n; i++) {
            int k = j * n + i;
            float x = g.x0 + (float)i * g.a, z = g.z0 + (float)j * g.a;
            float dx = x - camX, dz = z - camZ;
            if (dx * dx + dz * dz > cullR * cullR) continue;
            Vec3 p = {x, g.hgt[k], z};
            Rgb pc = {g.cr[k], g.cg[k], g.cb[k]};
            if (i < n - 1) {
                int q = k + 1;
                if (!batchSegment(b, p, pc, {x + g.a, g.hgt[q], z}, {g.cr[q], g.cg[q], g.cb[q]}))
                    return false;
            }
            if (j < n - 1) {
                int q = k + n;
                if (!batchSegment(b, p, pc, {x, g.hgt[q], z + g.a}, {g.cr[q], g.cg[q], g.cb[q]}))
                    return false;
            }
        }
    }
    return true;
}

// Regenerates gTerr around (camX, camZ) and records the key it was built from.
static void rebuildTerrainMesh(float camX, float camZ)
{
    static float* hgt = nullptr;
    static float* cr = nullptr;
    static float* cg = nullptr;
    static float* cb = nullptr;
    static int hcap = 0;

    gTerr.count = 0;
    TerrainLayout L = terrainLayout(camX, camZ);
    int points = L.n * L.n;
    if (points > hcap) {
        growScratch(&hgt, &cr, &cg, &cb, points);
        hcap = points;
    }
    fillGrid(L, hgt, cr, cg, cb);
    TerrainGrid g = {L.n, L.x0, L.z0, L.a, hgt, cr, cg, cb};
    // A batch that cannot grow keeps what fits; the next rebuild tries again.
    appendTerrainSegments(&gTerr, g, camX, camZ, L.cullR);

    tk.valid = 1;
    tk.x = camX;
    tk.z = camZ;
    tk.viewRadius = g_viewRadius;
    tk.terrainHue = S.terrainHue;
    tk.mountainFreq = S.mountainFreq;
    tk.mountainRough = S.mountainRough;
    tk.mountainMinH = S.mountainMinH;
    tk.mountainMaxH = S.mountainMaxH;
}

// The terrain stage of the frame: rebuild only when the key is stale.
void updateTerrainMesh()
{
    float camX = camPos.x, camZ = camPos.z;
    if (terrainKeyMatches(camX, camZ)) return;
    rebuildTerrainMesh(camX, camZ);
}
