// render/batchdraw.cpp -- drawing a line batch: shared vertices from buffer
// objects, and only the chunks the view can show.
//
// Plain form: batchDrawPlain (render/batchdraw_plain.cpp), which sends both
// vertices of every segment and leaves nothing out. Every batch is drawn one
// way, with glDrawRangeElements (glDrawElements on a GL older than 1.2) from
// its three buffer objects, as render/batch.h's table gives: an array the GL
// maps for good is drawn from its own storage, and an array on the heap
// from its copy in its buffer, made again with glBufferData after each change
// (seen through batchGeneration, which every writer's reserve moves, and
// through the counts), which leaves the GL the old copy for the draws it has
// not done yet. Where the GL is older than 1.5, or the copy could not be
// made, the batch is drawn from its client arrays.
//
// Before the draw every chunk's box is tested against the view's six
// planes, taken from the GL's own projection, modelview and viewport; a
// chunk is left out only when all eight corners of its box lie outside one
// plane, so that no point of it can reach the picture. The four side planes
// are moved out by kCullMarginPixels, since a smoothed line lights pixels
// up to about one pixel beside itself. Where the drawing in use leaves
// nothing of a line wholly in the fog (gdFogHidesBeyond), a chunk whose box
// lies wholly there is left out too. Neighbouring chunks that are drawn go
// to the GL as one call.
#include "render/batch.h"
#include "render/batchdraw_parts.h"
#include "render/batchstore.h"

#include <cmath>             // Required for: isfinite(), fabs(), fmax()
#include <cstdint>           // Required for: uintptr_t
#include <cstdlib>           // Required for: getenv()
#include <cstring>           // Required for: strcmp()

#include "gl/door.h"         // Required for: GL calls, the buffer-object functions

// Indices drawn by one call from client arrays: the GL copies what a call
// draws before drawing it, and in slices that copy stays small.
static const int kClientSlice = 1 << 22;

// How far beyond the window's edges a chunk still counts as in view.
static const double kCullMarginPixels = 4.0;
// The near and far planes are moved out by this share of w: the GL clips in
// single precision, the test here is in double.
static const double kDepthSlack = 1e-4;

static int       bdBuffers = -1;          // buffer objects: -1 not asked yet, 0 no, 1 yes
static int       bdRange = -1;            // glDrawRangeElements: -1 not asked yet, 0 no, 1 yes
static int       bdPlain = -1;            // plain drawing: -1 not asked yet, 0 no, 1 yes

bool haveBufferObjects()
{
    if (bdBuffers < 0) bdBuffers = gdVersionAtLeast(1, 5) && gdLoadBufferFunctions();
    return bdBuffers == 1;
}

// True when the current GL draws a range of elements (version 1.2 or later).
static bool haveRangeDrawing()
{
    if (bdRange < 0) bdRange = gdVersionAtLeast(1, 2) && gdLoadRangeDrawing();
    return bdRange == 1;
}

// True when MIRAZHUL_PLAIN_DRAWING asks for the plain form throughout: it is
// set to anything but nothing or "0".
static bool plainDrawing()
{
    if (bdPlain < 0) {
        const char* v = getenv("MIRAZHUL_PLAIN_DRAWING");
        bdPlain = v && *v && strcmp(v, "0") != 0;
    }
    return bdPlain == 1;
}

// Makes the copy of one heap array anew in buffer *name (made when there is
// none yet) and leaves it bound to target.
static void sendArray(unsigned target, unsigned* name, const void* array, ptrdiff_t bytes)
{
    if (!*name) gdGenBuffers(1, name);
    gdBindBuffer(target, *name);
    gdBufferData(target, bytes, array, GD_STATIC_DRAW);
}

// Brings the copies of b's heap arrays up to date after a change; true when
// every array can be drawn from its buffer. Leaves no buffer bound.
static bool refreshCopies(const LineBatch* b)
{
    if (b->posMapped && b->colMapped && b->idxMapped) return true;
    if (b->sentGeneration == batchGeneration(b) && b->sentCount == b->count &&
        b->sentIndices == b->indices)
        return b->sentUsable;
    ptrdiff_t half = (ptrdiff_t)b->count * 3 * (ptrdiff_t)sizeof(float);
    while (gdGetError() != GD_NO_ERROR) {}   // so that what follows is ours
    if (!b->posMapped) sendArray(GD_ARRAY_BUFFER, &b->glPos, b->pos, half);
    if (!b->colMapped) sendArray(GD_ARRAY_BUFFER, &b->glCol, b->col, half);
    if (!b->idxMapped)
        sendArray(GD_ELEMENT_ARRAY_BUFFER, &b->glIdx, b->idx,
                  (ptrdiff_t)b->indices * (ptrdiff_t)sizeof(uint32_t));
    gdBindBuffer(GD_ELEMENT_ARRAY_BUFFER, 0);
    gdBindBuffer(GD_ARRAY_BUFFER, 0);
    b->sentUsable = gdGetError() == GD_NO_ERROR;
    b->sentGeneration = batchGeneration(b);
    b->sentCount = b->count;
    b->sentIndices = b->indices;
    return b->sentUsable;
}

ViewPlanes currentView()
{
    float P[16], M[16];
    int viewport[4];
    gdGetFloatv(GD_PROJECTION_MATRIX, P);
    gdGetFloatv(GD_MODELVIEW_MATRIX, M);
    gdGetIntegerv(GD_VIEWPORT, viewport);
    double C[16];   // P M, column-major as the GL keeps it
    for (int col = 0; col < 4; col++)
        for (int row = 0; row < 4; row++) {
            double s = 0.0;
            for (int k = 0; k < 4; k++) s += (double)P[4 * k + row] * (double)M[4 * col + k];
            C[4 * col + row] = s;
        }
    double sx = 1.0 + 2.0 * kCullMarginPixels / (viewport[2] > 0 ? viewport[2] : 1);
    double sy = 1.0 + 2.0 * kCullMarginPixels / (viewport[3] > 0 ? viewport[3] : 1);
    // (axis row, sign, how far out w is scaled) of each plane: -s w <= x, y, z <= s w.
    const struct { int row; double sign, scale; } planes[6] = {
        {0, 1.0, sx}, {0, -1.0, sx}, {1, 1.0, sy}, {1, -1.0, sy},
        {2, 1.0, 1.0 + kDepthSlack}, {2, -1.0, 1.0 + kDepthSlack}};
    ViewPlanes v;
    for (int k = 0; k < 6; k++)
        for (int i = 0; i < 4; i++)
            v.plane[k][i] = planes[k].scale * C[4 * i + 3] + planes[k].sign * C[4 * i + planes[k].row];
    return v;
}

bool chunkOutsideView(const BatchChunk& c, const double plane[6][4])
{
    for (int a = 0; a < 3; a++)
        if (!std::isfinite(c.lo[a]) || !std::isfinite(c.hi[a])) return false;
    for (int k = 0; k < 6; k++) {
        // The corner of the box farthest inside the plane.
        double most = plane[k][3];
        for (int a = 0; a < 3; a++)
            most += plane[k][a] * (plane[k][a] > 0.0 ? (double)c.hi[a] : (double)c.lo[a]);
        if (most < 0.0) return true;
    }
    return false;
}

// A box is beyond the fog when its nearest corner is farther than the fog's
// distance by this share of the sizes involved: the shader finds the
// distance in single precision, the test here is in double.
static const double kFogSlack = 1e-5;

bool chunkBeyondFog(const BatchChunk& c, const double eyeZ[4], double beyond)
{
    if (!(beyond > 0.0)) return false;
    for (int a = 0; a < 3; a++)
        if (!std::isfinite(c.lo[a]) || !std::isfinite(c.hi[a])) return false;
    // The eye looks down -z: the corner with the greatest z is the nearest
    // ahead, and a box whose nearest corner is ahead beyond the distance has
    // every point there.
    double nearest = eyeZ[3], size = fabs(eyeZ[3]);
    for (int a = 0; a < 3; a++) {
        nearest += eyeZ[a] * (eyeZ[a] > 0.0 ? (double)c.hi[a] : (double)c.lo[a]);
        size += fabs(eyeZ[a]) * fmax(fabs((double)c.lo[a]), fabs((double)c.hi[a]));
    }
    return -nearest > beyond + kFogSlack * (size + beyond);
}

// The eye distance beyond which the drawing leaves nothing (0: it leaves
// something everywhere), and the modelview's z row that measures it.
static double hiddenBeyond(double eyeZ[4])
{
    double beyond = gdFogHidesBeyond();
    if (beyond <= 0.0) return 0.0;
    float M[16];
    gdGetFloatv(GD_MODELVIEW_MATRIX, M);
    for (int i = 0; i < 4; i++) eyeZ[i] = M[4 * i + 2];
    return beyond;
}

// Draws indices first .. first + n of the bound arrays, which use only
// vertices lo .. hi (hi < lo: not known).
static void drawIndices(int first, int n, int lo, int hi, const uint32_t* base)
{
    if (n <= 0) return;
    // From a buffer object base is 0 and the pointer an offset into it.
    const void* at = (const void*)((uintptr_t)base + (uintptr_t)first * sizeof(uint32_t));
    if (hi >= lo && haveRangeDrawing())
        gdDrawRangeElements(GD_LINES, (unsigned)lo, (unsigned)hi, n, GD_UNSIGNED_INT, at);
    else gdDrawElements(GD_LINES, n, GD_UNSIGNED_INT, at);
}

// Draws the chunks in view, neighbours together in one call, then whatever
// follows the last chunk; from client arrays a call never takes more than
// kClientSlice indices.
static void drawChunksInView(const LineBatch* b, const uint32_t* base, bool fromBuffers)
{
    ViewPlanes view = currentView();
    double eyeZ[4] = {0, 0, 0, 0};
    double fogged = hiddenBeyond(eyeZ);
    int runFirst = 0, runEnd = 0, runLo = 0, runHi = -1;   // the run of chunks to draw
    for (int k = 0; k < b->chunkCount; k++) {
        const BatchChunk& c = b->chunks[k];
        if (c.indices <= 0) continue;
        bool show = !chunkOutsideView(c, view.plane) && !chunkBeyondFog(c, eyeZ, fogged);
        bool joins = show && runEnd == c.firstIndex && runEnd > runFirst &&
                     (fromBuffers || runEnd - runFirst + c.indices <= kClientSlice);
        if (show && !joins) {
            drawIndices(runFirst, runEnd - runFirst, runLo, runHi, base);
            runFirst = c.firstIndex;
            runLo = c.firstVertex;
        }
        if (show) {
            runEnd = c.firstIndex + c.indices;
            runHi = c.firstVertex + c.vertices - 1;
        }
    }
    drawIndices(runFirst, runEnd - runFirst, runLo, runHi, base);
    int tail = b->chunkCount > 0 ? b->chunks[b->chunkCount - 1].firstIndex +
                                       b->chunks[b->chunkCount - 1].indices
                                 : 0;
    while (tail < b->indices) {
        int n = b->indices - tail;
        if (!fromBuffers && n > kClientSlice) n = kClientSlice;
        drawIndices(tail, n, 0, -1, base);
        tail += n;
    }
}

void batchSend(const LineBatch* b)
{
    if (b->count <= 0 || b->indices <= 0) return;
    if (plainDrawing()) return batchSendPlain(b);
    if (haveBufferObjects()) refreshCopies(b);
}

// Draws the batch's segments in view with their vertex colours, from its
// buffers where it can be and from its client arrays otherwise; marks the
// GL's work on the mapped arrays.
void batchDraw(const LineBatch* b)
{
    if (b->count <= 0 || b->indices <= 0) return;
    if (plainDrawing()) return batchDrawPlain(b);
    bool fromBuffers = haveBufferObjects() && refreshCopies(b);

    gdEnableClientState(GD_VERTEX_ARRAY);
    gdEnableClientState(GD_COLOR_ARRAY);
    if (fromBuffers) {
        gdBindBuffer(GD_ARRAY_BUFFER, b->glPos);
        gdVertexPointer(3, GD_FLOAT, 0, (const void*)0);
        gdBindBuffer(GD_ARRAY_BUFFER, b->glCol);
        gdColorPointer(3, GD_FLOAT, 0, (const void*)0);
        gdBindBuffer(GD_ELEMENT_ARRAY_BUFFER, b->glIdx);
    } else {
        gdVertexPointer(3, GD_FLOAT, 0, b->pos);
        gdColorPointer(3, GD_FLOAT, 0, b->col);
    }
    drawChunksInView(b, fromBuffers ? nullptr : b->idx, fromBuffers);
    gdDisableClientState(GD_COLOR_ARRAY);
    gdDisableClientState(GD_VERTEX_ARRAY);
    if (fromBuffers) {
        gdBindBuffer(GD_ELEMENT_ARRAY_BUFFER, 0);
        gdBindBuffer(GD_ARRAY_BUFFER, 0);
    }
    if (b->posMapped || b->colMapped || b->idxMapped) b->drawnBeforeMark = glStoreNextMark();
}
