// terrain/mesh.cpp -- the terrain stage: the cached wire mesh of the ground.
//
// Plain form: rebuildTerrainMeshPlain (terrain/mesh_plain.cpp). A rebuild
// here finds each row's run of points inside the cull disc first, takes
// the heights a row at a time (terrainHeightRow) over only that run and the
// points its segments reach, and over only the craters that may reach the
// grid and the row, colours them with the hue's share of the conversion
// worked out once, and reserves the whole mesh, and its drawing chunks,
// before writing its segments unchecked.
#include "terrain/mesh.h"

#include <cmath>             // Required for: fmaxf(), floorf(), ceilf()
#include <cstdint>           // Required for: uint64_t
#include <cstdlib>           // Required for: realloc()

#include "state/camera.h"       // Required for: camPos
#include "state/runstate.h"     // Required for: dieOutOfMemory(), stageClock()
#include "state/settings.h"     // Required for: S, g_viewRadius
#include "render/batch.h"       // Required for: gTerr, batchSegment()
#include "render/processor.h"   // Required for: g_lanes
#include "render/vecmath.h"     // Required for: clampLowFirst()
#include "system/process.h"     // Required for: quitSignalled(), which stops a rebuild
#include "terrain/height.h"     // Required for: terrainHeightRow(), cratersNear(), g_nCraters
#include "terrain/mesh_parts.h" // Required for: GroundPalette, the rows' lane twins

TerrainCacheKey tk = {};
unsigned long g_terrainBuilds = 0;
double g_terrainSeconds = 0.0;

// The largest grid (700 x 700 points of four floats) is under 8 MB: the
// budget only turns a runaway size into a clean exit; a lower one makes
// that limit reachable.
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
// A drawing chunk is a run of this many points of one row: 40 world units
// at the smallest grid step, so that the view leaves most chunks out.
static const int   kChunkPoints = 16;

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

bool operator==(const TerrainInputs& a, const TerrainInputs& b)
{
    return a.viewRadius == b.viewRadius && a.terrainHue == b.terrainHue &&
           a.mountainFreq == b.mountainFreq && a.mountainRough == b.mountainRough &&
           a.mountainMinH == b.mountainMinH && a.mountainMaxH == b.mountainMaxH &&
           a.craters == b.craters;
}

// The inputs a mesh built now would have.
static TerrainInputs terrainInputs()
{
    return {g_viewRadius, S.terrainHue, S.mountainFreq, S.mountainRough,
            S.mountainMinH, S.mountainMaxH, g_nCraters};
}

// True when gTerr, built from tk, still serves the key of this frame: the
// same inputs and the camera within the rebuild distance of the build.
static bool terrainKeyMatches(const TerrainCacheKey& now)
{
    if (!tk.valid || !(tk.inputs == now.inputs)) return false;
    float dx = now.x - tk.x, dz = now.z - tk.z;
    float reuse = kRebuildShare * rebuildMargin();
    return dx * dx + dz * dz <= reuse * reuse;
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

// Appends the +x and +z segments of every point whose squared distance from
// the camera is at most d2, a drawing chunk for every run of kChunkPoints
// points of a row.
static bool appendSegmentsWithin(LineBatch* b, const TerrainGrid& g,
                                 float camX, float camZ, float d2)
{
    int n = g.n;
    for (int j = 0; j < n; j++) {
        int chunk = -1;   // the run of the row whose chunk is open
        for (int i = 0; i < n; i++) {
            int k = j * n + i;
            float x = g.x0 + (float)i * g.a, z = g.z0 + (float)j * g.a;
            float dx = x - camX, dz = z - camZ;
            if (dx * dx + dz * dz > d2) continue;
            if (i / kChunkPoints != chunk) {
                chunk = i / kChunkPoints;
                batchOpenChunk(b);
            }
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

// Appends the +x and +z segments of every point inside the cull disc.
bool appendTerrainSegments(LineBatch* b, const TerrainGrid& g,
                           float camX, float camZ, float cullR)
{
    bool whole = appendSegmentsWithin(b, g, camX, camZ, cullR * cullR);
    batchCloseChunks(b);
    return whole;
}

// The palette of the current S.terrainHue and S.mountainMaxH.
static GroundPalette groundPalette()
{
    float h = S.terrainHue, s = kTerrainSaturation;
    float h6 = (h - floorf(h)) * 6.0f;
    float fi = floorf(h6);
    int sector = (int)fi % 6;
    float f = h6 - fi;
    float p = 1.0f - s, q = 1.0f - f * s, t = 1.0f - (1.0f - f) * s;
    GroundPalette g = {1.0f, t, p, fmaxf(S.mountainMaxH, 1.0f)};
    switch (sector) {
    case 1:  g.r = q; g.g = 1.0f; g.b = p; break;
    case 2:  g.r = p; g.g = 1.0f; g.b = t; break;
    case 3:  g.r = p; g.g = q; g.b = 1.0f; break;
    case 4:  g.r = t; g.g = p; g.b = 1.0f; break;
    case 5:  g.r = 1.0f; g.g = p; g.b = q; break;
    default: break;
    }
    return g;
}

// Colours of count heights.
static void colourRow(const GroundPalette& pal, const float* h, int count,
                      float* cr, float* cg, float* cb)
{
    int k = 0;
#ifdef MIRAZHUL_X86_LANES
    if (g_lanes >= 4) k = colourRowSse2(pal, h, count, cr, cg, cb);
#endif
    for (; k < count; k++) {
        float rel = h[k] / pal.heightDiv;
        rel = clampLowFirst(rel, 0.0f, 1.0f);
        float v = kGroundDark + kGroundSpan * rel;
        cr[k] = v * pal.r; cg[k] = v * pal.g; cb[k] = v * pal.b;
    }
}

// The craters that may reach the grid, in list order: *list points at them.
// Two buffers: the grid's list, and the current row's within it.
static int gridCraters(const TerrainLayout& L, const Crater** list, Crater** rowList)
{
    static Crater* near = nullptr;
    static Crater* row = nullptr;
    static int cap = 0;
    *list = g_craters;
    *rowList = nullptr;
    if (g_nCraters == 0) return 0;
    if (g_nCraters > cap) {
        Crater* a = (Crater*)realloc(near, (size_t)g_nCraters * sizeof(Crater));
        if (a) near = a;
        Crater* b = a ? (Crater*)realloc(row, (size_t)g_nCraters * sizeof(Crater)) : nullptr;
        if (b) row = b;
        // Without room to filter, every point tests every crater: slower, same ground.
        if (!a || !b) return g_nCraters;
        cap = g_nCraters;
    }
    float xMax = L.x0 + (float)(L.n - 1) * L.a, zMax = L.z0 + (float)(L.n - 1) * L.a;
    *list = near;
    *rowList = row;
    return cratersNear(g_craters, g_nCraters, L.x0, xMax, L.z0, zMax, near);
}

// The columns lo..hi of row j whose heights the segments of the disc's
// runs reach: the row's own run and the point after it, and the run of
// the row before, whose +z segments end here. False when none.
static bool rowSpan(const int* first, const int* last, int n, int j, int* lo, int* hi)
{
    *lo = n;
    *hi = -1;
    if (first[j] >= 0) {
        *lo = first[j];
        *hi = last[j] < n - 1 ? last[j] + 1 : last[j];
    }
    if (j > 0 && first[j - 1] >= 0) {
        *lo = first[j - 1] < *lo ? first[j - 1] : *lo;
        *hi = last[j - 1] > *hi ? last[j - 1] : *hi;
    }
    return *lo <= *hi;
}

// Heights and height colours of the grid's points, a row at a time: of
// every point, or with runs (first, last: the cull disc's columns of each
// row, -1 where a row has none) only of those their segments reach. A quit
// signal stops it before the next row.
static void fillGrid(const TerrainLayout& L, const int* first, const int* last,
                     float* hgt, float* cr, float* cg, float* cb)
{
    int n = L.n;
    HeightParams p = heightParams();
    GroundPalette pal = groundPalette();
    const Crater* near;
    Crater* rowList;
    int nNear = gridCraters(L, &near, &rowList);
    float xs[kMaxGridSide];
    for (int i = 0; i < n; i++) xs[i] = L.x0 + (float)i * L.a;
    for (int j = 0; j < n && !quitSignalled(); j++) {
        int lo = 0, hi = n - 1;
        if (first && !rowSpan(first, last, n, j, &lo, &hi)) continue;
        float z = L.z0 + (float)j * L.a;
        const Crater* list = near;
        int nList = nNear;
        if (rowList) {
            nList = cratersNear(near, nNear, xs[lo], xs[hi], z, z, rowList);
            list = rowList;
        }
        size_t k = (size_t)j * n + (size_t)lo;
        int count = hi - lo + 1;
        terrainHeightRow(xs + lo, count, z, p, list, nList, hgt + k);
        colourRow(pal, hgt + k, count, cr + k, cg + k, cb + k);
    }
}

// First and last column of row j inside the cull disc; false when the row
// has no point inside or, against expectation, its points are not one run.
static bool discRun(const TerrainGrid& g, int j, float camX, float camZ, float cullR,
                    int* first, int* last)
{
    float z = g.z0 + (float)j * g.a;
    float dz = z - camZ;
    int lo = -1, hi = -1, inside = 0, i = 0;
#ifdef MIRAZHUL_X86_LANES
    if (g_lanes >= 4)
        i = discRowSse2({g.x0, g.a, camX, dz * dz, cullR * cullR}, g.n, &lo, &hi, &inside);
#endif
    for (; i < g.n; i++) {
        float dx = g.x0 + (float)i * g.a - camX;
        if (dx * dx + dz * dz > cullR * cullR) continue;
        if (lo < 0) lo = i;
        hi = i;
        inside++;
    }
    *first = lo;
    *last = hi;
    return inside > 0 && inside == hi - lo + 1;
}

// The first and last column inside the cull disc of every row, -1 where a
// row has none; false when a row's disc points are not one run (then only
// the checked pass can be trusted).
static bool discRuns(const TerrainGrid& g, float camX, float camZ, float cullR,
                     int* first, int* last)
{
    for (int j = 0; j < g.n; j++)
        if (!discRun(g, j, camX, camZ, cullR, &first[j], &last[j]) && first[j] >= 0)
            return false;
    return true;
}

// Vertices the segment pass will write for the runs first..last.
static int64_t meshVertices(const TerrainGrid& g, const int* first, const int* last)
{
    int64_t total = 0;
    for (int j = 0; j < g.n; j++) {
        if (first[j] < 0) continue;
        int points = last[j] - first[j] + 1;
        int alongX = points - (last[j] == g.n - 1 ? 1 : 0);
        int alongZ = j < g.n - 1 ? points : 0;
        total += 2 * (int64_t)(alongX + alongZ);
    }
    return total;
}

// The segments of columns first..last of row j, into room already ensured,
// each segment's own two vertices in turn.
static void writeRowRun(LineBatch* b, const TerrainGrid& g, int j, int first, int last)
{
    // Local copies: the batch's stores could otherwise alias the grid's
    // pointers and force every one to be reloaded.
    const int n = g.n;
    const float a = g.a, x0 = g.x0, z = g.z0 + (float)j * g.a, zNext = z + a;
    const float* __restrict hgt = g.hgt;
    const float* __restrict cr = g.cr;
    const float* __restrict cg = g.cg;
    const float* __restrict cb = g.cb;
    float* __restrict p = b->pos + 3 * (size_t)b->count;
    float* __restrict c = b->col + 3 * (size_t)b->count;
    const bool alongZ = j < n - 1;
    for (int i = first; i <= last; i++) {
        int k = j * n + i;
        float x = x0 + (float)i * a;
        float h = hgt[k], r = cr[k], gr = cg[k], bl = cb[k];
        if (i < n - 1) {
            p[0] = x; p[1] = h; p[2] = z; p[3] = x + a; p[4] = hgt[k + 1]; p[5] = z;
            c[0] = r; c[1] = gr; c[2] = bl; c[3] = cr[k + 1]; c[4] = cg[k + 1]; c[5] = cb[k + 1];
            p += 6; c += 6;
        }
        if (alongZ) {
            p[0] = x; p[1] = h; p[2] = z; p[3] = x; p[4] = hgt[k + n]; p[5] = zNext;
            c[0] = r; c[1] = gr; c[2] = bl; c[3] = cr[k + n]; c[4] = cg[k + n]; c[5] = cb[k + n];
            p += 6; c += 6;
        }
    }
    int end = (int)((p - b->pos) / 3);
    uint32_t* __restrict idx = b->idx + b->indices;
    // Each vertex named once, in turn: four at a time, a block the compiler
    // writes with one wide store.
    int v = b->count;
    for (; v + 4 <= end; v += 4, idx += 4)
        for (int l = 0; l < 4; l++) idx[l] = (uint32_t)(v + l);
    for (; v < end; v++) *idx++ = (uint32_t)v;
    b->indices += end - b->count;
    b->count = end;
}

// The lowest and highest of the count heights at row and the nextCount at
// next into *lo and *hi; false when one of them is not finite (a height
// times zero is zero only when it is finite).
static bool heightRange(const float* row, int count, const float* next, int nextCount,
                        float* lo, float* hi)
{
#ifdef MIRAZHUL_X86_LANES
    if (g_lanes >= 4 && count >= 4 && (nextCount == 0 || nextCount >= 4))
        return heightRangeSse2(row, count, next, nextCount, lo, hi);
#endif
    float l = INFINITY, u = -INFINITY, finite = 0.0f;
    const float* parts[2] = {row, next};
    int counts[2] = {count, nextCount};
    for (int part = 0; part < 2; part++)
        for (int k = 0; k < counts[part]; k++) {
            float h = parts[part][k];
            l = h < l ? h : l;
            u = h > u ? h : u;
            finite += h * 0.0f;
        }
    *lo = l;
    *hi = u;
    return finite == 0.0f;
}

// The box of the vertices writeRowRun writes for columns first..last of
// row j, from the grid rather than from the vertices: x from the columns
// (x0 + i * a grows with i, and so does it plus a; the last column's
// own x and the x its neighbour's segment reaches may round apart), z from the row and the
// next, y the lowest and highest of the heights the segments reach; into
// chunk c, which chunkTakeBox makes the whole space when a coordinate is
// not finite or the run has no segment.
static void rowRunBox(const TerrainGrid& g, int j, int first, int last, BatchChunk* c)
{
    const int n = g.n;
    const float z = g.z0 + (float)j * g.a;
    float lo[3], hi[3];
    lo[0] = g.x0 + (float)first * g.a;
    float xLast = g.x0 + (float)last * g.a;
    hi[0] = last < n - 1 ? xLast + g.a : xLast;
    if (last == n - 1 && last > first) {   // the last +x segment ends at its own x
        float reach = g.x0 + (float)(last - 1) * g.a + g.a;
        hi[0] = reach > hi[0] ? reach : hi[0];
    }
    lo[2] = z;
    hi[2] = j < n - 1 ? z + g.a : z;
    const float* row = g.hgt + (size_t)j * n;
    int end = last < n - 1 ? last + 1 : last;
    int nextCount = j < n - 1 ? last - first + 1 : 0;
    bool segments = end > first || nextCount > 0;
    bool finite = heightRange(row + first, end - first + 1, row + n + first, nextCount,
                              &lo[1], &hi[1]);
    chunkTakeBox(c, lo, hi, segments && finite && std::isfinite(lo[0]) && std::isfinite(hi[0]) &&
                                std::isfinite(lo[2]) && std::isfinite(hi[2]));
}

// Drawing chunks the segment pass makes of columns first..last of a row:
// one for every run of kChunkPoints points it touches.
static int rowChunks(int first, int last)
{
    return last / kChunkPoints - first / kChunkPoints + 1;
}

// The segments of columns first..last of row j, a drawing chunk for every
// run of kChunkPoints points, each chunk bounded as it is written, into
// room already ensured for the chunks as well.
static void writeRowSegments(LineBatch* b, const TerrainGrid& g, int j, int first, int last)
{
    for (int from = first; from <= last;) {
        int to = (from / kChunkPoints + 1) * kChunkPoints - 1;
        if (to > last) to = last;
        BatchChunk& c = b->chunks[b->chunkCount++];
        c.firstIndex = b->indices;
        c.firstVertex = b->count;
        writeRowRun(b, g, j, from, to);
        c.indices = b->indices - c.firstIndex;
        c.vertices = b->count - c.firstVertex;
        rowRunBox(g, j, from, to, &c);
        from = to + 1;
    }
}

// Vertices the checked pass writes for the points whose squared distance
// from the camera is at most d2.
static int64_t verticesWithin(const TerrainGrid& g, float camX, float camZ, float d2)
{
    int64_t total = 0;
    for (int j = 0; j < g.n; j++) {
        float dz = g.z0 + (float)j * g.a - camZ;
        int alongZ = j < g.n - 1 ? 2 : 0;
        for (int i = 0; i < g.n; i++) {
            float dx = g.x0 + (float)i * g.a - camX;
            if (dx * dx + dz * dz > d2) continue;
            total += (i < g.n - 1 ? 2 : 0) + alongZ;
        }
    }
    return total;
}

// The segment pass with the whole mesh's room reserved once; otherwise the
// checked pass. When not the whole mesh fits, the batch grows as far as it
// may and holds the segments of the points nearest the camera: all those
// within the largest distance that fits (whole rows would not do, as each
// reaches the far edge). False when the mesh was cut so.
static bool writeTerrainSegments(LineBatch* b, const TerrainGrid& g,
                                 float camX, float camZ, float cullR,
                                 const int* first, const int* last)
{
    int64_t total = first ? meshVertices(g, first, last) : -1;
    if (total >= 0 && total <= INT32_MAX && batchEnsure(b, (int)total)) {
        // Without room for the chunks the ground is written, and drawn, whole.
        int64_t chunks = 0;
        for (int j = 0; j < g.n; j++)
            if (first[j] >= 0) chunks += rowChunks(first[j], last[j]);
        bool chunked = chunks <= INT32_MAX && batchEnsureChunks(b, (int)chunks);
        for (int j = 0; j < g.n && !quitSignalled(); j++) {
            if (first[j] < 0) continue;
            if (chunked) writeRowSegments(b, g, j, first[j], last[j]);
            else writeRowRun(b, g, j, first[j], last[j]);
        }
        return true;
    }
    float cull2 = cullR * cullR;
    total = verticesWithin(g, camX, camZ, cull2);
    if (total <= INT32_MAX && batchEnsure(b, (int)total)) {
        bool whole = appendSegmentsWithin(b, g, camX, camZ, cull2);
        batchCloseChunks(b);
        return whole;
    }
    batchGrowWithinBudget(b, b->count + total, b->indices + total);
    int64_t room = b->cap - b->count;
    if (b->idxCap - b->indices < room) room = b->idxCap - b->indices;
    float d2 = nearestThatFits(cull2, room, [&g, camX, camZ](float within) {
        return verticesWithin(g, camX, camZ, within);
    });
    if (d2 >= 0.0f) appendSegmentsWithin(b, g, camX, camZ, d2);
    batchCloseChunks(b);
    return false;
}

// Regenerates gTerr around (camX, camZ); false when a quit stopped it.
static bool rebuildTerrainMesh(float camX, float camZ)
{
    static float* hgt = nullptr;
    static float* cr = nullptr;
    static float* cg = nullptr;
    static float* cb = nullptr;
    static int hcap = 0;

    batchEmpty(&gTerr);
    TerrainLayout L = terrainLayout(camX, camZ);
    int points = L.n * L.n;
    if (points > hcap) {
        growScratch(&hgt, &cr, &cg, &cb, points);
        hcap = points;
    }
    TerrainGrid g = {L.n, L.x0, L.z0, L.a, hgt, cr, cg, cb};
    int first[kMaxGridSide], last[kMaxGridSide];
    bool runs = discRuns(g, camX, camZ, L.cullR, first, last);
    fillGrid(L, runs ? first : nullptr, last, hgt, cr, cg, cb);
    // A batch that cannot grow keeps the nearest ground that fits; the next
    // rebuild tries again.
    if (!quitSignalled())
        writeTerrainSegments(&gTerr, g, camX, camZ, L.cullR, runs ? first : nullptr, last);
    if (quitSignalled()) {   // stopped part-way: nothing of it is drawn or kept
        batchEmpty(&gTerr);
        return false;
    }

    g_terrainBuilds++;
    return true;
}

// The terrain stage of the frame: rebuild only when the key is stale.
void updateTerrainMesh()
{
    double start = stageClock();
    TerrainCacheKey now = {1, camPos.x, camPos.z, terrainInputs()};
    if (!terrainKeyMatches(now)) {
        // A rebuild stopped by a quit keeps no key: nothing of it is drawn.
        tk = rebuildTerrainMesh(now.x, now.z) ? now : TerrainCacheKey{};
    }
    g_terrainSeconds += stageClock() - start;
}
