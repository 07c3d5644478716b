// cacti/field.cpp -- the cactus field stage: placement on the cell grid and its cache.
//
// Plain form: rebuildCactusFieldPlain (cacti/field_plain.cpp). A cell's
// cactus follows from latticeHash of the cell's indices alone, so a rebuild
// reproduces every cactus where the old and new squares overlap. A rebuild
// here walks only the cells of each row that can reach the circle, lists
// its cacti and their sizes first, reserves the whole field at once and
// builds contiguous runs of it on several threads. The field is drawn in
// chunks of a few neighbouring cells of a row, whose boxes the ring writers
// take as they write each position.
#include "cacti/field.h"

#include <atomic>           // Required for: std::atomic
#include <chrono>           // Required for: the caller's look before it sleeps
#include <cmath>            // Required for: floorf(), fmaxf(), fabsf(), sqrtf()
#include <condition_variable> // Required for: the helpers' waits
#include <cstdint>          // Required for: int32_t, uint32_t, int64_t, INT32_MAX
#include <cstring>          // Required for: memcmp()
#include <mutex>            // Required for: std::mutex
#include <new>              // Required for: std::bad_alloc
#include <system_error>     // Required for: std::system_error
#include <thread>           // Required for: std::thread
#include <vector>           // Required for: the plan of a rebuild

#include "state/camera.h"
#include "state/runstate.h"  // Required for: dieOutOfMemory(), stageClock()
#include "state/settings.h"
#include "cacti/cactus.h"
#include "render/batch.h"
#include "system/memory.h"   // Required for: usableCores()
#include "system/process.h"  // Required for: quitSignalled(), which stops a rebuild
#include "terrain/height.h"
#include "terrain/noise.h"

CactusCacheKey ck = {};
unsigned long g_cactusBuilds = 0;
double g_cactusSeconds = 0.0;

// A cactus stands within 0.35 of a cell from its centre, so never outside it.
static const float kJitter = 0.7f;
// The camera may travel this share of the margin before the field is rebuilt.
static const float kReuseShare = 0.9f;
// Beyond this distance from the origin rows are walked whole: cell
// coordinates there are too coarse to trust a narrowed range.
static const float kNarrowLimit = 1.0e6f;
// Memory bandwidth, not cores, bounds a large rebuild: past a few threads
// more only queue for it.
static const int kMostWorkers = 8;
// A thread costs tens of microseconds to start: below this many vertices
// each, starting one costs more than it saves.
static const int64_t kVerticesPerWorker = 40000;
// A drawing chunk is a run of this many cells of one row (12 world units):
// small enough that the view leaves most of the field's chunks out, large
// enough that testing them costs nothing beside drawing.
static const int32_t kChunkCells = 4;

int g_cactusWorkers = 0;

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

// The margin is this share of the render distance, but never below kMinMargin.
static const float kMarginShare = 0.12f;
static const float kMinMargin = 16.0f;

// How far beyond the render distance V cacti stand, D.
float fieldMargin(float V)
{
    return fmaxf(kMarginShare * V, kMinMargin);
}

bool operator==(const CactusInputs& a, const CactusInputs& b)
{
    return a.viewRadius == b.viewRadius && a.cactusFreq == b.cactusFreq &&
           a.cactusSizeVar == b.cactusSizeVar && a.cactusMinSize == b.cactusMinSize &&
           a.cactusMaxSize == b.cactusMaxSize && a.cactusHue == b.cactusHue &&
           a.maxArms == b.maxArms && a.craters == b.craters;
}

// The inputs a field built now would have.
static CactusInputs cactusInputs()
{
    return {g_viewRadius, S.cactusFreq, S.cactusSizeVar, S.cactusMinSize,
            S.cactusMaxSize, S.cactusHue, S.maxArms, g_nCraters};
}

// True when gCacti, built from ck, still serves the key of this frame: the
// same inputs and the camera within the reuse distance of the build.
static bool fieldStillFits(const CactusCacheKey& now, float D)
{
    if (!ck.valid || !(ck.inputs == now.inputs)) return false;
    float dx = now.x - ck.x;
    float dz = now.z - ck.z;
    float reuse = kReuseShare * D;
    return !(dx * dx + dz * dz > reuse * reuse);
}

// True when (px, pz) lies strictly inside a crater.
bool insideCrater(float px, float pz)
{
    for (int c = 0; c < g_nCraters; c++) {
        float dx = px - g_craters[c].x;
        float dz = pz - g_craters[c].z;
        if (dx * dx + dz * dz < g_craters[c].radius * g_craters[c].radius) return true;
    }
    return false;
}

// The square of cells a rebuild walks: camera, reach, first row and column.
struct FieldWalk {
    float cx, cz, R;
    int32_t iz0, ix0;
};

// What the colour array of gCacti held after the last rebuild.
struct ColouredPrefix {
    unsigned generation;   // batchGeneration of gCacti then
    const float* col;      // its colour array then
    int cap, count;        // its size and fill then
    Rgb colour;            // the colour of the prefix
    int64_t vertices;      // the prefix: vertices holding colour
};

static ColouredPrefix fdColoured = {};

// Where the cactus of cell (ix, iz) stands, if the cell has one.
bool cellCactus(int32_t ix, int32_t iz, float* px, float* pz)
{
    float p = cellFraction(cellHashInput(991u, ix, 7u), cellHashInput(787u, iz, 13u));
    if (p >= S.cactusFreq) return false;
    float jx = cellFraction(cellHashInput(5u, ix, 1u), cellHashInput(9u, iz, 2u));
    float jz = cellFraction(cellHashInput(11u, ix, 3u), cellHashInput(3u, iz, 4u));
    *px = ((float)ix + 0.5f) * kCellSize + (jx - 0.5f) * kCellSize * kJitter;
    *pz = ((float)iz + 0.5f) * kCellSize + (jz - 0.5f) * kCellSize * kJitter;
    return true;
}

// The first and last cell of row iz worth testing. Cells whose every point
// lies more than a cell beyond the reach circle can hold no cactus within
// reach, so skipping them changes nothing; far from the origin, where cell
// coordinates grow coarse, the whole row of the square is walked.
static void rowCells(int32_t iz, const FieldWalk& w, int32_t* first, int32_t* last)
{
    *first = w.ix0;
    *last = INT32_MAX;
    if (fabsf(w.cx) > kNarrowLimit || fabsf(w.cz) > kNarrowLimit) return;
    float z0 = kCellSize * (float)iz;
    float dz = fmaxf(0.0f, fmaxf(z0 - w.cz, w.cz - (z0 + kCellSize)));
    if (dz > w.R + kCellSize) {   // the whole row is out of reach
        *last = w.ix0 - 1;
        return;
    }
    float half = sqrtf(fmaxf(0.0f, w.R * w.R - dz * dz)) + kCellSize;
    int32_t lo = (int32_t)floorf((w.cx - half) / kCellSize) - 1;
    int32_t hi = (int32_t)floorf((w.cx + half) / kCellSize) + 1;
    if (lo > *first) *first = lo;
    *last = hi;
}

// One cactus of the rebuild: where, how far, and where its vertices and
// segments start.
struct PlannedCactus {
    float x, z, dist;
    int chunk;            // its drawing chunk
    int64_t first;        // its first vertex in gCacti
    int64_t firstIndex;   // its first index in gCacti
    int32_t ix, iz;       // its cell
};

// Lists every cactus within reach and outside every crater, in the order
// they enter gCacti (rows of increasing z, cells of increasing x), with
// where each one's vertices and segments start; returns the vertices of
// them all, and their indices through *indices.
static int64_t planField(const FieldWalk& w, std::vector<PlannedCactus>& plan, int64_t* indices)
{
    plan.clear();
    int64_t vertices = 0, named = 0;
    for (int32_t iz = w.iz0; kCellSize * (float)iz <= w.cz + w.R; iz++) {
        int32_t first, last;
        rowCells(iz, w, &first, &last);
        for (int32_t ix = first; ix <= last && kCellSize * (float)ix <= w.cx + w.R; ix++) {
            float px, pz;
            if (!cellCactus(ix, iz, &px, &pz)) continue;
            float d2 = (px - w.cx) * (px - w.cx) + (pz - w.cz) * (pz - w.cz);
            if (d2 > w.R * w.R) continue;
            if (insideCrater(px, pz)) continue;
            float dist = sqrtf(d2);
            plan.push_back({px, pz, dist, 0, vertices, named, ix, iz});
            int v, i;
            cactusCounts(px, pz, dist, &v, &i);
            vertices += v;
            named += i;
        }
    }
    *indices = named;
    return vertices;
}

// A run of planned cacti, reserved in gCacti, that workers build together.
struct FieldRun {
    const PlannedCactus* plan;
    int cacti;            // plan[0 .. cacti)
    const int* chunkFirst;   // first planned cactus of every chunk, null without chunks
    int64_t vertices;     // their vertices
    int64_t coloured;     // leading vertices whose colour is in place already
    Rgb colour;
};

// First vertex of planned cactus c of the run (its end for c == cacti).
static int64_t runVertex(const FieldRun& run, int c)
{
    return c < run.cacti ? run.plan[c].first : run.vertices;
}

// What a cactus costs a worker beside its vertices, in vertices: its paths,
// frames and rings take about as long as writing this many more (measured
// at the default settings: a near cactus, with many vertices, takes less
// time a vertex than a far one), so that shares of vertices alone leave the
// workers with the far rows waiting for the rest.
static const int64_t kCactusCost = 400;

// First cactus of the part-th of parts equal shares of the run's work,
// moved back to the start of its chunk so that every chunk is one worker's.
static int shareStart(const FieldRun& run, int part, int parts)
{
    if (part >= parts) return run.cacti;
    int64_t at = (run.vertices + kCactusCost * run.cacti) * part / parts;
    int c = 0, end = run.cacti;   // the first cactus whose work before it reaches at
    while (c < end) {
        int mid = c + (end - c) / 2;
        if (run.plan[mid].first + kCactusCost * mid < at) c = mid + 1;
        else end = mid;
    }
    if (c < run.cacti && run.chunkFirst) c = run.chunkFirst[run.plan[c].chunk];
    return c;
}

// Builds the planned cacti [from, to) of the run straight into their places
// in gCacti, and bounds their chunks (a share holds whole chunks); a quit
// signal stops it before the next cactus.
static void sweepPlanned(const FieldRun& run, int from, int to)
{
    if (from >= to) return;
    VertexStream s;
    int64_t first = run.plan[from].first;
    streamBegin(s, gCacti.pos + 3 * first, 3 * (runVertex(run, to) - first));
    streamIndices(s, gCacti.idx + run.plan[from].firstIndex, (uint32_t)first);
    for (int c = from; c < to; c++) {
        if (quitSignalled()) return;
        // The ring writers take every position into the stream's box: a
        // chunk's box is the stream's from its first cactus to its last.
        if (c == from || run.plan[c - 1].chunk != run.plan[c].chunk) streamBoxStart(s);
        sweepCactus(s, run.plan[c].x, run.plan[c].z, run.plan[c].dist);
        bool chunkEnds = c + 1 == run.cacti || run.plan[c + 1].chunk != run.plan[c].chunk;
        if (run.chunkFirst && chunkEnds)
            chunkTakeBox(&gCacti.chunks[run.plan[c].chunk], s.lo, s.hi, s.zeros == 0.0f);
    }
}

// One worker's share: its cacti, then the colours of their vertices that
// are not in place already.
static void buildShare(const FieldRun* run, int part, int parts)
{
    int from = shareStart(*run, part, parts);
    int to = shareStart(*run, part + 1, parts);
    sweepPlanned(*run, from, to);
    if (quitSignalled()) return;
    int64_t lo = runVertex(*run, from), hi = runVertex(*run, to);
    if (lo < run->coloured) lo = run->coloured;
    if (lo < hi) fillColour(gCacti.col, lo, hi, run->colour);
}

// Threads worth using for a field of this many vertices.
static int workersFor(int64_t vertices)
{
    if (g_cactusWorkers > 0) return g_cactusWorkers;
    static const int cores = usableCores();
    int64_t byWork = vertices / kVerticesPerWorker;
    int workers = cores < kMostWorkers ? cores : kMostWorkers;
    if (byWork < workers) workers = (int)byWork;
    return workers < 1 ? 1 : workers;
}

// The helper threads, kept from one rebuild to the next: starting a thread
// and joining it cost a rebuild tens of microseconds, on two cores as much
// as a twentieth of it. Helper k builds share k of every round that has
// one, waiting in between; they end with the program.
struct HelperPool {
    std::mutex lock;
    std::condition_variable wake, done;
    const FieldRun* run = nullptr;   // the round's run
    int parts = 0;                   // and how many shares it has
    int helping = 0;                 // helpers 1 .. helping build one each
    unsigned round = 0;              // moves at every round
    std::atomic<int> busy{0};        // helpers still building the round
    int started = 0;                 // helpers there are: shares 1 .. started
};

// How long the calling thread looks whether the helpers are done before it
// sleeps until they are.
static const int kLookMicroseconds = 100;

// Never destroyed: the helpers wait on it until the program ends.
static HelperPool& helperPool()
{
    static HelperPool* pool = new HelperPool;
    return *pool;
}

// Helper part's life: wait for a round after seen, build its share when
// the round has one, tell the caller, wait again.
static void helperLoop(int part, unsigned seen)
{
    HelperPool& pool = helperPool();
    std::unique_lock<std::mutex> held(pool.lock);
    for (;;) {
        pool.wake.wait(held, [&] { return pool.round != seen; });
        seen = pool.round;
        if (part > pool.helping) continue;
        const FieldRun* run = pool.run;
        int parts = pool.parts;
        held.unlock();
        buildShare(run, part, parts);
        held.lock();
        if (--pool.busy == 0) pool.done.notify_one();
    }
}

// Builds the run, reserved already, on the workers: each writes its own
// contiguous share of gCacti, the calling thread the first, the helpers
// the others; shares without a helper to be had, the calling thread too.
static void buildRun(const FieldRun& run)
{
    int parts = workersFor(run.vertices);
    if (parts == 1) return buildShare(&run, 0, 1);
    HelperPool& pool = helperPool();
    int helpers;
    {
        std::lock_guard<std::mutex> held(pool.lock);
        for (int part = pool.started + 1; part < parts; part++) {
            try {
                std::thread(helperLoop, part, pool.round).detach();
            } catch (const std::system_error&) {   // no thread to be had
                break;
            }
            pool.started = part;
        }
        helpers = pool.started < parts - 1 ? pool.started : parts - 1;
        pool.run = &run;
        pool.parts = parts;
        pool.helping = helpers;
        pool.busy = helpers;
        pool.round++;
    }
    pool.wake.notify_all();
    buildShare(&run, 0, parts);
    for (int part = helpers + 1; part < parts; part++) buildShare(&run, part, parts);
    // Shares of equal work end at about the same time: looking for a
    // moment before sleeping spares the caller the wake, which can take
    // as long again.
    auto lookUntil = std::chrono::steady_clock::now() + std::chrono::microseconds(kLookMicroseconds);
    while (pool.busy > 0 && std::chrono::steady_clock::now() < lookUntil) std::this_thread::yield();
    std::unique_lock<std::mutex> held(pool.lock);
    pool.done.wait(held, [&] { return pool.busy == 0; });
}

// How many leading vertices of gCacti's colour array still hold colour
// from the last rebuild. Every writer of a batch reserves first, which
// moves its generation, so an unmoved generation over the same arrays
// means nobody has written them since.
static int64_t colouredAlready(const Rgb& colour)
{
    const ColouredPrefix& c = fdColoured;
    if (c.generation != batchGeneration(&gCacti) || c.col != gCacti.col ||
        c.cap != gCacti.cap || c.count != gCacti.count ||
        memcmp(&c.colour, &colour, sizeof colour) != 0)
        return 0;
    return c.vertices;
}

// Remembers that the first `vertices` colours of gCacti hold colour.
static void rememberColoured(const Rgb& colour, int64_t vertices)
{
    fdColoured = {batchGeneration(&gCacti), gCacti.col, gCacti.cap, gCacti.count, colour,
                  vertices};
}

// Squared ground distance of a planned cactus from the camera, as the plan
// measured it.
static float squaredDistance(const PlannedCactus& c, float cx, float cz)
{
    return (c.x - cx) * (c.x - cx) + (c.z - cz) * (c.z - cz);
}

// Vertices of the planned cacti whose squared distance from the camera
// (cx, cz) is at most d2, of total in all, or more than any room when their
// indices (of indices in all) exceed idxRoom.
static int64_t verticesWithin(const std::vector<PlannedCactus>& plan, int64_t total,
                              int64_t indices, int64_t idxRoom, float cx, float cz, float d2)
{
    int64_t vertices = 0, segments = 0;
    for (size_t c = 0; c < plan.size(); c++) {
        if (squaredDistance(plan[c], cx, cz) > d2) continue;
        bool last = c + 1 == plan.size();
        vertices += (last ? total : plan[c + 1].first) - plan[c].first;
        segments += (last ? indices : plan[c + 1].firstIndex) - plan[c].firstIndex;
    }
    return segments > idxRoom ? INT64_MAX : vertices;
}

// Keeps, in walk order, the planned cacti whose squared distance from the
// camera is at most d2, their first vertices and indices moved up to close
// the gaps; returns their vertices, and their indices through *indices.
static int64_t keepWithin(std::vector<PlannedCactus>& plan, int64_t total, int64_t* indices,
                          float cx, float cz, float d2)
{
    size_t kept = 0;
    int64_t first = 0, firstIndex = 0;
    for (size_t c = 0; c < plan.size(); c++) {
        bool last = c + 1 == plan.size();
        int64_t vertices = (last ? total : plan[c + 1].first) - plan[c].first;
        int64_t segments = (last ? *indices : plan[c + 1].firstIndex) - plan[c].firstIndex;
        if (squaredDistance(plan[c], cx, cz) > d2) continue;
        plan[kept] = plan[c];
        plan[kept].first = first;
        plan[kept].firstIndex = firstIndex;
        first += vertices;
        firstIndex += segments;
        kept++;
    }
    plan.resize(kept);
    *indices = firstIndex;
    return first;
}

// Which run of kChunkCells cells column ix belongs to, rounding down.
static int32_t chunkColumn(int32_t ix)
{
    return ix >= 0 ? ix / kChunkCells : -((-(ix + 1)) / kChunkCells) - 1;
}

// True when two planned cacti share a drawing chunk: one row, one run of cells.
static bool sameChunk(const PlannedCactus& a, const PlannedCactus& b)
{
    return a.iz == b.iz && chunkColumn(a.ix) == chunkColumn(b.ix);
}

// Cuts the plan into gCacti's chunks, numbering each cactus's chunk and
// listing every chunk's first cactus in chunkFirst; false (and gCacti
// without chunks, so drawn whole) when the chunks find no room.
static bool planChunks(std::vector<PlannedCactus>& plan, std::vector<int>& chunkFirst,
                       int64_t vertices, int64_t indices)
{
    chunkFirst.clear();
    gCacti.chunkCount = 0;
    for (size_t c = 0; c < plan.size(); c++) {
        if (c == 0 || !sameChunk(plan[c - 1], plan[c])) chunkFirst.push_back((int)c);
        plan[c].chunk = (int)chunkFirst.size() - 1;
    }
    if (!batchEnsureChunks(&gCacti, (int)chunkFirst.size())) return false;
    for (size_t k = 0; k < chunkFirst.size(); k++) {
        const PlannedCactus& c = plan[chunkFirst[k]];
        bool last = k + 1 == chunkFirst.size();
        const PlannedCactus* next = last ? nullptr : &plan[chunkFirst[k + 1]];
        BatchChunk& b = gCacti.chunks[k];
        b.firstIndex = (int)c.firstIndex;
        b.indices = (int)((last ? indices : next->firstIndex) - c.firstIndex);
        b.firstVertex = (int)c.first;
        b.vertices = (int)((last ? vertices : next->first) - c.first);
    }
    gCacti.chunkCount = (int)chunkFirst.size();
    return true;
}

// Refills gCacti row by row (increasing z, then x) with every cactus within
// reach R. When the budget refuses the whole field, the batch grows as far
// as it may and holds the nearest cacti: all those within the largest
// distance of the camera that fits, in the same walk order, so that what is
// missing is the far edge, under the fog. False when a quit signal stopped
// it: gCacti is left empty then.
static bool rebuildField(float cx, float cz, float R)
{
    static std::vector<PlannedCactus> plan;   // reused: they only grow
    static std::vector<int> chunkFirst;
    FieldWalk w = {cx, cz, R, (int32_t)floorf((cz - R) / kCellSize),
                   (int32_t)floorf((cx - R) / kCellSize)};
    int64_t total = 0, indices = 0;
    bool chunked = false;
    try {
        total = planField(w, plan, &indices);
    } catch (const std::bad_alloc&) {   // not even the list of cacti fits
        dieOutOfMemory("cactus field");
    }
    Rgb colour = hsv2rgb(S.cactusHue, 0.7f, 0.9f);
    int64_t coloured = colouredAlready(colour);
    const float* colours = gCacti.col;
    batchEmpty(&gCacti);
    if (total > INT32_MAX || indices > INT32_MAX ||
        !batchReserve(&gCacti, (int)total, (int)indices)) {
        int64_t room = batchGrowWithinBudget(&gCacti, total, indices);
        int64_t idxRoom = gCacti.idxCap;
        float d2 = nearestThatFits(R * R, room, [total, indices, idxRoom, cx, cz](float within) {
            return verticesWithin(plan, total, indices, idxRoom, cx, cz, within);
        });
        total = keepWithin(plan, total, &indices, cx, cz, d2);
    }
    // Colours moved to other storage (the GL's, fresh while it still draws
    // the old) are colours to write again.
    if (gCacti.col != colours) coloured = 0;
    try {
        chunked = planChunks(plan, chunkFirst, total, indices);
    } catch (const std::bad_alloc&) {   // drawn whole then
        gCacti.chunkCount = 0;
    }
    FieldRun run = {plan.data(), (int)plan.size(), chunked ? chunkFirst.data() : nullptr,
                    total, coloured, colour};
    buildRun(run);
    if (quitSignalled()) {   // part-built: nothing of it is drawn
        batchEmpty(&gCacti);
        return false;
    }
    gCacti.count = (int)total;
    gCacti.indices = (int)indices;
    rememberColoured(colour, total > coloured ? total : coloured);
    return true;
}

void updateCactusField()
{
    double start = stageClock();
    CactusCacheKey now = {1, camPos.x, camPos.z, cactusInputs()};
    float V = now.inputs.viewRadius;
    float D = fieldMargin(V);
    if (fieldStillFits(now, D)) {
        g_cactusSeconds += stageClock() - start;
        return;
    }

    if (!rebuildField(now.x, now.z, V + D)) {   // stopped by a quit: not kept
        ck.valid = 0;
        g_cactusSeconds += stageClock() - start;
        return;
    }

    // Stored even after a rebuild cut short by the batch's budget: the same
    // settings would only run out of room again in every frame.
    g_cactusBuilds++;
    ck = now;
    g_cactusSeconds += stageClock() - start;
}
