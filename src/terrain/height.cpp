// terrain/height.cpp -- the layered height field and the crater list.
//
// Every subsystem and every run must see the same ground, so the arithmetic
// below is single precision with each operation in a fixed order; do not
// regroup or fuse it. Speed comes only from doing the same operations
// together, or not again: the five noise values of open ground are taken
// in one pass of eight lanes where the processor has AVX2
// (terrain/noise_avx2.h), with the lattice values of the last query's
// cells kept for the next one nearby, else four at a time
// (terrain/noise_simd.h); a row's ridges only over the
// stretches under a mask and combined four points at a time; the
// settings' derived constants once per rebuild, and for single queries
// only when the settings change.
#include "terrain/height.h"

#include <cmath>             // Required for: fabsf(), fmaxf(), sqrtf(), expf()
#include <cstdint>           // Required for: uint64_t
#include <cstdlib>           // Required for: realloc()
#include <cstring>           // Required for: memcpy(), memcmp()

#include "app/runstate.h"    // Required for: dieOutOfMemory()
#include "app/settings.h"    // Required for: S
#include "terrain/noise.h"   // Required for: valnoise()
#include "terrain/noise_simd.h"  // Required for: valnoise4()
#include "terrain/noise_avx2.h"  // Required for: valnoiseKept8()

Crater* g_craters = nullptr;
int     g_nCraters = 0;
int     g_craterCap = 0;
// Tens of millions of craters, far more than a run can drop: the budget only
// turns a runaway list into a clean exit.
unsigned long long g_craterBudget = 1ull << 30;

static const float kBaseFreq = 0.02f;         // doubles per octave
static const float kBaseAmpSum = 0.875f;      // 0.5 + 0.25 + 0.125
static const float kMaskFreq = 0.006f;
static const float kMaskWidth = 0.1f;
static const float kSunkMaskDx = 19.3f, kSunkMaskDz = 23.1f;  // noise space, +x and -z
static const float kSunkRidgeDx = 57.0f, kSunkRidgeDz = 91.0f;  // world units, +x and -z
static const float kSunkDepth = 0.85f;
static const float kRidgeWeightGain = 2.5f;
static const int   kFirstCraterCap = 32;

// x limited to lo..hi.
static float clampf(float x, float lo, float hi)
{
    return x < lo ? lo : (x > hi ? hi : x);
}

// Hermite step from e0 to e1 (e1 < e0 gives a falling step).
static float smoothstep(float e0, float e1, float v)
{
    float t = clampf((v - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// The settings' derived constants, read from S now.
HeightParams heightParams()
{
    HeightParams p;
    // More frequent ranges lower the mask threshold.
    p.lo = clampf(0.8f - 0.11f * S.mountainFreq, 0.35f, 0.86f);
    p.hi = p.lo + kMaskWidth;
    // Taller ranges are also broader.
    p.ridgeFreq[0] = (26.0f / fmaxf(S.mountainMaxH, 1.0f)) * 0.05f;
    for (int o = 1; o < 8; o++) p.ridgeFreq[o] = p.ridgeFreq[o - 1] * 2.0f;
    p.rough = S.mountainRough;
    p.minH = S.mountainMinH;
    p.spanH = S.mountainMaxH - S.mountainMinH;
    return p;
}

// Octave noise values n[0..5] of the ridge at (x, z) (n[6], n[7] spare).
static void ridgeOctaves(float x, float z, const HeightParams& p, float n[8])
{
    __m128 f0 = _mm_loadu_ps(p.ridgeFreq), f1 = _mm_loadu_ps(p.ridgeFreq + 4);
    __m128 vx = _mm_set1_ps(x), vz = _mm_set1_ps(z);
    _mm_storeu_ps(n, valnoise4(_mm_mul_ps(vx, f0), _mm_mul_ps(vz, f0)));
    _mm_storeu_ps(n + 4, valnoise4(_mm_mul_ps(vx, f1), _mm_mul_ps(vz, f1)));
}

// Octave noise values of both ridges: the raised one at (x, z) into a[0..5],
// the sunken one at (sx, sz) into b[0..5], in three passes of four.
static void bothRidgeOctaves(float x, float z, float sx, float sz,
                             const HeightParams& p, float a[8], float b[8])
{
    const float* f = p.ridgeFreq;
    __m128 f0 = _mm_loadu_ps(f);
    __m128 fMix = _mm_setr_ps(f[4], f[5], f[0], f[1]);
    __m128 f2 = _mm_loadu_ps(f + 2);
    __m128 xMix = _mm_setr_ps(x, x, sx, sx), zMix = _mm_setr_ps(z, z, sz, sz);
    _mm_storeu_ps(a, valnoise4(_mm_mul_ps(_mm_set1_ps(x), f0), _mm_mul_ps(_mm_set1_ps(z), f0)));
    float mix[4];
    _mm_storeu_ps(mix, valnoise4(_mm_mul_ps(xMix, fMix), _mm_mul_ps(zMix, fMix)));
    _mm_storeu_ps(b + 2, valnoise4(_mm_mul_ps(_mm_set1_ps(sx), f2), _mm_mul_ps(_mm_set1_ps(sz), f2)));
    a[4] = mix[0]; a[5] = mix[1]; b[0] = mix[2]; b[1] = mix[3];
}

// The ridge value 0..1 from its six octave noise values.
static float ridgeFromOctaves(const float n[8], float rough)
{
    float amp = 0.5f, weight = 1.0f, sum = 0.0f, ampSum = 0.0f, r0 = 0.0f;
    for (int o = 0; o < 6; o++) {
        float r = 1.0f - fabsf(2.0f * n[o] - 1.0f);
        r = r * r;
        if (o == 0) r0 = r;
        float signal = r * weight;
        weight = clampf(kRidgeWeightGain * signal, 0.0f, 1.0f);
        sum += signal * amp;
        ampSum += amp;
        amp *= 0.5f;
    }
    float v = clampf(sum / ampSum, 0.0f, 1.0f);
    float pr = clampf((r0 - 0.25f) * 3.2f, 0.0f, 1.0f);
    return pr + (v - pr) * rough;
}

// Ridged six-octave profile of the ranges at world (x, z), 0..1.
float rangeRidge(float x, float z)
{
    HeightParams p = heightParams();
    float n[8];
    ridgeOctaves(x, z, p, n);
    return ridgeFromOctaves(n, p.rough);
}

// Base height -1..1 from the three base octaves' noise values.
static float baseFromOctaves(const float n[4])
{
    float sum = 0.0f;
    sum += 0.5f * n[0];
    sum += 0.25f * n[1];
    sum += 0.125f * n[2];
    return (sum / kBaseAmpSum - 0.5f) * 2.0f;
}

// Lanes: the three base octaves and the raised ranges' mask at (x, z).
static __m128 groundNoise(float x, float z)
{
    __m128 f = _mm_setr_ps(kBaseFreq, kBaseFreq * 2.0f, kBaseFreq * 4.0f, kMaskFreq);
    return valnoise4(_mm_mul_ps(f, _mm_set1_ps(x)), _mm_mul_ps(f, _mm_set1_ps(z)));
}

// h with the raised (mask m1) and sunken (mask m2) ranges applied.
static float withRanges(float h, float x, float z, float m1, float m2, const HeightParams& p)
{
    float sx = x + kSunkRidgeDx, sz = z - kSunkRidgeDz;
    float a[8], b[8];
    if (m1 > 0.0f && m2 > 0.0f) bothRidgeOctaves(x, z, sx, sz, p, a, b);
    else if (m1 > 0.0f) ridgeOctaves(x, z, p, a);
    else if (m2 > 0.0f) ridgeOctaves(sx, sz, p, b);
    if (m1 > 0.0f) h += (p.minH + p.spanH * ridgeFromOctaves(a, p.rough)) * m1;
    if (m2 > 0.0f) h -= (p.minH + p.spanH * ridgeFromOctaves(b, p.rough)) * m2 * kSunkDepth;
    return h;
}

// h with the given craters applied; base is the height without ranges.
static float withCraters(float h, float base, float x, float z, const Crater* craters, int count)
{
    float flat = 0.0f, dig = 0.0f;
    for (int n = 0; n < count; n++) {
        const Crater& c = craters[n];
        float dx = x - c.x, dz = z - c.z;
        float d2 = dx * dx + dz * dz;
        if (d2 >= c.radius * c.radius) continue;
        float d = sqrtf(d2);
        flat = fmaxf(flat, smoothstep(c.radius, 0.65f * c.radius, d));
        float bowl = smoothstep(c.bowlRadius, 0.55f * c.bowlRadius, d);
        float u = (d - c.bowlRadius) / (0.25f * c.bowlRadius);
        float rim = expf(-(u * u));
        dig += -bowl * c.depth + 0.35f * c.depth * rim;
    }
    // The strongest crater pulls raised and sunken ranges back to the base.
    if (flat > 0.0f) h = h + (base - h) * flat;
    return h + dig;
}


// Mask weight of noise value v: smoothstep(lo, hi, v), or exactly 0 at once
// where v is not above lo (the step's division would only give 0 there).
static float maskWeight(const HeightParams& p, float v)
{
    if (v <= p.lo) return 0.0f;
    return smoothstep(p.lo, p.hi, v);
}

// True unless crater c certainly leaves every point of the box untouched:
// its disc, widened for the rounding of the height's own distance test,
// misses the box. Anything not a number is kept.
static bool craterMayReach(const Crater& c, float xMin, float xMax, float zMin, float zMax)
{
    double gx = c.x < xMin ? (double)xMin - c.x : (c.x > xMax ? (double)c.x - xMax : 0.0);
    double gz = c.z < zMin ? (double)zMin - c.z : (c.z > zMax ? (double)c.z - zMax : 0.0);
    double span = fabs((double)xMin) + fabs((double)xMax) + fabs((double)zMin) +
                  fabs((double)zMax) + fabs((double)c.x) + fabs((double)c.z);
    double reach = fabs((double)c.radius) * 1.001 + 1e-5 * span + 1e-3;
    return !(gx * gx + gz * gz > reach * reach);
}

// The craters of in[0..count) that may reach the box, in list order, into
// out; returns how many.
int cratersNear(const Crater* in, int count, float xMin, float xMax,
                float zMin, float zMax, Crater* out)
{
    int kept = 0;
    for (int n = 0; n < count; n++)
        if (craterMayReach(in[n], xMin, xMax, zMin, zMax)) out[kept++] = in[n];
    return kept;
}

// Most points one pass of terrainHeightRow takes; longer rows go in parts.
static const int kRowPart = 256;

// The noise of one layer along a row: u = x * freq + du, v = z * freq + dv.
static void layerRow(const float* x, int count, float z, float freq, float du, float dv,
                     float* out)
{
    // Without an offset nothing is added: -0 + 0 would turn into +0. (Zeroed
    // so that the compiler can see nothing unset is ever read.)
    float u[kRowPart] = {};
    for (int k = 0; k < count; k++) u[k] = freq * x[k];
    if (du != 0.0f) for (int k = 0; k < count; k++) u[k] = u[k] + du;
    float v = freq * z;
    if (dv != 0.0f) v = v + dv;
    valnoiseRow(u, count, v, out);
}

// The ridge value 0..1 of four points from their six octaves' noise values
// n[o]: ridgeFromOctaves lane by lane, in the same order of operations.
static __m128 ridge4(const __m128 n[6], float rough)
{
    // max(lo, x) then min(hi, x), constant first, is the plain clamp: it
    // keeps a NaN and a -0 as they are.
    const __m128 zero = _mm_setzero_ps(), one = _mm_set1_ps(1.0f), two = _mm_set1_ps(2.0f);
    const __m128 sign = _mm_set1_ps(-0.0f), gain = _mm_set1_ps(kRidgeWeightGain);
    __m128 weight = one, sum = zero, r0 = zero;
    float amp = 0.5f, ampSum = 0.0f;
    for (int o = 0; o < 6; o++) {
        __m128 r = _mm_sub_ps(one, _mm_andnot_ps(sign, _mm_sub_ps(_mm_mul_ps(two, n[o]), one)));
        r = _mm_mul_ps(r, r);
        if (o == 0) r0 = r;
        __m128 signal = _mm_mul_ps(r, weight);
        weight = _mm_min_ps(one, _mm_max_ps(zero, _mm_mul_ps(gain, signal)));
        sum = _mm_add_ps(sum, _mm_mul_ps(signal, _mm_set1_ps(amp)));
        ampSum += amp;
        amp *= 0.5f;
    }
    __m128 v = _mm_min_ps(one, _mm_max_ps(zero, _mm_div_ps(sum, _mm_set1_ps(ampSum))));
    __m128 pr = _mm_mul_ps(_mm_sub_ps(r0, _mm_set1_ps(0.25f)), _mm_set1_ps(3.2f));
    pr = _mm_min_ps(one, _mm_max_ps(zero, pr));
    return _mm_add_ps(pr, _mm_mul_ps(_mm_sub_ps(v, pr), _mm_set1_ps(rough)));
}

// Applies one ridge to h[0..len) from its octave rows oct[o][0..len):
// where m > 0, raised (sign +1) or pressed down (sign -1, sunken depth).
static void applyRidge(float (*oct)[kRowPart], int len, const float* m, float sign,
                       const HeightParams& p, float* h)
{
    const __m128 zero = _mm_setzero_ps(), minH = _mm_set1_ps(p.minH);
    const __m128 spanH = _mm_set1_ps(p.spanH), depth = _mm_set1_ps(kSunkDepth);
    int k = 0;
    for (; k + 4 <= len; k += 4) {
        __m128 mk = _mm_loadu_ps(m + k);
        __m128 on = _mm_cmpgt_ps(mk, zero);
        if (_mm_movemask_ps(on) == 0) continue;
        __m128 n[6];
        for (int o = 0; o < 6; o++) n[o] = _mm_loadu_ps(oct[o] + k);
        __m128 rh = _mm_add_ps(minH, _mm_mul_ps(spanH, ridge4(n, p.rough)));
        __m128 hk = _mm_loadu_ps(h + k);
        __m128 moved = sign > 0.0f ? _mm_add_ps(hk, _mm_mul_ps(rh, mk))
                                   : _mm_sub_ps(hk, _mm_mul_ps(_mm_mul_ps(rh, mk), depth));
        _mm_storeu_ps(h + k, _mm_or_ps(_mm_and_ps(on, moved), _mm_andnot_ps(on, hk)));
    }
    for (; k < len; k++) {
        if (!(m[k] > 0.0f)) continue;
        float n[8] = {oct[0][k], oct[1][k], oct[2][k], oct[3][k], oct[4][k], oct[5][k], 0, 0};
        float rh = p.minH + p.spanH * ridgeFromOctaves(n, p.rough);
        if (sign > 0.0f) h[k] += rh * m[k];
        else h[k] -= rh * m[k] * kSunkDepth;
    }
}

// Points without a mask between two masked stretches that are computed
// anyway rather than starting a new stretch: a stretch costs six tables.
static const int kRidgeGap = 16;

// The ridge over points first..first + len - 1 of the row (see rangesRow).
static void ridgeStretch(const float* x, int len, float z, float dx, float dz, const float* m,
                         float sign, const HeightParams& p, float* h)
{
    float xs[kRowPart], oct[6][kRowPart];
    // The raised ridge adds no offset at all: -0 + 0 would turn into +0.
    for (int k = 0; k < len; k++) xs[k] = dx != 0.0f ? x[k] + dx : x[k];
    float zs = dz != 0.0f ? z + dz : z;
    for (int o = 0; o < 6; o++) {
        float u[kRowPart];
        for (int k = 0; k < len; k++) u[k] = xs[k] * p.ridgeFreq[o];
        valnoiseRow(u, len, zs * p.ridgeFreq[o], oct[o]);
    }
    applyRidge(oct, len, m, sign, p, h);
}

// h[k] of the points with mask m[k] > 0 raised (sign +1) or pressed down
// (sign -1, at the sunken depth) by the ridge at (x[k] + dx, z + dz). The
// ridge is computed only over the stretches of the row under the mask.
static void rangesRow(const float* x, int count, float z, float dx, float dz, const float* m,
                      float sign, const HeightParams& p, float* h)
{
    int k = 0;
    for (;;) {
        while (k < count && !(m[k] > 0.0f)) k++;
        if (k == count) return;
        int first = k, last = k, gap = 0;
        for (; k < count && gap <= kRidgeGap; k++) {
            if (m[k] > 0.0f) { last = k; gap = 0; }
            else gap++;
        }
        k = last + 1;
        ridgeStretch(x + first, last - first + 1, z, dx, dz, m + first, sign, p, h + first);
    }
}

// Base heights base[k] (and out[k]) and mask weights m1[k], m2[k] of
// count points from their noise values, in place, four at a time.
static void baseAndMasksRow(const float* n0, const float* n1, const float* n2, float* m1,
                            float* m2, int count, const HeightParams& p, float* base, float* out)
{
    const __m128 lo = _mm_set1_ps(p.lo), width = _mm_set1_ps(p.hi - p.lo);
    const __m128 zero = _mm_setzero_ps(), one = _mm_set1_ps(1.0f);
    const __m128 two = _mm_set1_ps(2.0f), three = _mm_set1_ps(3.0f), half = _mm_set1_ps(0.5f);
    int k = 0;
    for (; k + 4 <= count; k += 4) {
        __m128 sum = _mm_add_ps(zero, _mm_mul_ps(half, _mm_loadu_ps(n0 + k)));
        sum = _mm_add_ps(sum, _mm_mul_ps(_mm_set1_ps(0.25f), _mm_loadu_ps(n1 + k)));
        sum = _mm_add_ps(sum, _mm_mul_ps(_mm_set1_ps(0.125f), _mm_loadu_ps(n2 + k)));
        __m128 b = _mm_mul_ps(_mm_sub_ps(_mm_div_ps(sum, _mm_set1_ps(kBaseAmpSum)), half), two);
        _mm_storeu_ps(base + k, b);
        _mm_storeu_ps(out + k, b);
        float* masks[2] = {m1 + k, m2 + k};
        for (float* mk : masks) {
            // maskWeight: exactly 0 unless above lo (a NaN is not at or below it).
            __m128 v = _mm_loadu_ps(mk);
            __m128 above = _mm_cmpnle_ps(v, lo);
            __m128 t = _mm_min_ps(one, _mm_max_ps(zero, _mm_div_ps(_mm_sub_ps(v, lo), width)));
            __m128 w = _mm_mul_ps(_mm_mul_ps(t, t), _mm_sub_ps(three, _mm_mul_ps(two, t)));
            _mm_storeu_ps(mk, _mm_and_ps(above, w));
        }
    }
    for (; k < count; k++) {
        float n[4] = {n0[k], n1[k], n2[k], 0.0f};
        base[k] = baseFromOctaves(n);
        out[k] = base[k];
        m1[k] = maskWeight(p, m1[k]);
        m2[k] = maskWeight(p, m2[k]);
    }
}

// terrainHeightRow for at most kRowPart points.
static void terrainHeightPart(const float* x, int count, float z, const HeightParams& p,
                              const Crater* craters, int nCraters, float* out)
{
    float n0[kRowPart], n1[kRowPart], n2[kRowPart], base[kRowPart], m1[kRowPart], m2[kRowPart];
    layerRow(x, count, z, kBaseFreq, 0.0f, 0.0f, n0);
    layerRow(x, count, z, kBaseFreq * 2.0f, 0.0f, 0.0f, n1);
    layerRow(x, count, z, kBaseFreq * 4.0f, 0.0f, 0.0f, n2);
    layerRow(x, count, z, kMaskFreq, 0.0f, 0.0f, m1);
    layerRow(x, count, z, kMaskFreq, kSunkMaskDx, -kSunkMaskDz, m2);
    baseAndMasksRow(n0, n1, n2, m1, m2, count, p, base, out);
    rangesRow(x, count, z, 0.0f, 0.0f, m1, 1.0f, p, out);
    rangesRow(x, count, z, kSunkRidgeDx, -kSunkRidgeDz, m2, -1.0f, p, out);
    if (nCraters == 0) return;
    for (int k = 0; k < count; k++)
        out[k] = withCraters(out[k], base[k], x[k], z, craters, nCraters);
}

// out[k] = the height at (x[k], z) under constants p with only the given
// craters, for a row of increasing x.
void terrainHeightRow(const float* x, int count, float z, const HeightParams& p,
                      const Crater* craters, int nCraters, float* out)
{
    for (int k = 0; k < count; k += kRowPart) {
        int run = count - k < kRowPart ? count - k : kRowPart;
        terrainHeightPart(x + k, run, z, p, craters, nCraters, out + k);
    }
}

// The height at (x, z) under constants p and the given craters from the
// query's five noise values: the base octaves in g[0..2], the raised
// ranges' mask in g[3], the sunken ranges' in g[4].
static inline float heightFromNoise(float x, float z, const float g[8], const HeightParams& p,
                                    const Crater* craters, int count)
{
    float base = baseFromOctaves(g);
    float m1 = maskWeight(p, g[3]);
    float m2 = maskWeight(p, g[4]);
    float h = base;
    if (m1 > 0.0f || m2 > 0.0f) h = withRanges(h, x, z, m1, m2, p);
    if (count == 0) return h;  // flat and dig would both stay 0
    return withCraters(h, base, x, z, craters, count);
}

// The lookups of one query as eight lanes: lookup k is valnoise(f[k] x +
// du[k], f[k] z + dv[k]); -0 is the offset of the lanes that have none,
// since it adds nothing, not even to a -0.
static const float kQueryFreq[8] = {kBaseFreq, kBaseFreq * 2.0f, kBaseFreq * 4.0f, kMaskFreq,
                                    kMaskFreq, 0.0f, 0.0f, 0.0f};
static const float kQueryDu[8] = {-0.0f, -0.0f, -0.0f, -0.0f, kSunkMaskDx, -0.0f, -0.0f, -0.0f};
static const float kQueryDv[8] = {-0.0f, -0.0f, -0.0f, -0.0f, -kSunkMaskDz, -0.0f, -0.0f, -0.0f};

// The cells of this thread's last query. Queries come in runs close
// together (the camera and the gauge at one spot, cactus feet along a row),
// and the finest layer's cells are 12.5 units wide, so most queries find
// every cell here and skip the hashing. Each thread has its own.
static thread_local KeptCells8 t_queryCells;

// The height of one query on a processor with AVX2: all five lookups in one
// pass.
NOISE_AVX2 static float terrainHeightWide(float x, float z, const HeightParams& p,
                                          const Crater* craters, int count)
{
    __m256 f = _mm256_loadu_ps(kQueryFreq);
    __m256 u = _mm256_add_ps(_mm256_mul_ps(f, _mm256_set1_ps(x)), _mm256_loadu_ps(kQueryDu));
    __m256 v = _mm256_add_ps(_mm256_mul_ps(f, _mm256_set1_ps(z)), _mm256_loadu_ps(kQueryDv));
    float g[8];
    _mm256_storeu_ps(g, valnoiseKept8(u, v, t_queryCells));
    return heightFromNoise(x, z, g, p, craters, count);
}

// The height of one query on any x86-64: four lanes, then the fifth lookup.
// Kept out of line so that its stack frame stays out of terrainHeight's.
__attribute__((noinline)) static float terrainHeightNarrow(float x, float z, const HeightParams& p,
                                 const Crater* craters, int count)
{
    float g[8];
    _mm_storeu_ps(g, groundNoise(x, z));
    g[4] = valnoise(kMaskFreq * x + kSunkMaskDx, kMaskFreq * z - kSunkMaskDz);
    return heightFromNoise(x, z, g, p, craters, count);
}

// Bit pattern of a setting, so that any change, to or from NaN too, is seen.
static uint32_t settingBits(float f)
{
    uint32_t u;
    memcpy(&u, &f, sizeof u);
    return u;
}

// heightParams() for the current S, worked out again only when one of the
// four settings it comes from has changed: a single query would otherwise
// spend a division and a library call on constants that rarely move. Each
// thread keeps its own copy, so builders on several cores never share it.
static const HeightParams& currentHeightParams()
{
    static thread_local HeightParams p;
    static thread_local uint32_t key[4];
    static thread_local bool have = false;
    uint32_t now[4] = {settingBits(S.mountainFreq), settingBits(S.mountainRough),
                       settingBits(S.mountainMinH), settingBits(S.mountainMaxH)};
    if (__builtin_expect(!have || memcmp(now, key, sizeof now) != 0, 0)) {
        p = heightParams();
        memcpy(key, now, sizeof now);
        have = true;
    }
    return p;
}

// Ground height at world (x, z), craters included.
float terrainHeight(float x, float z)
{
    const HeightParams& p = currentHeightParams();
    if (g_noiseWide) return terrainHeightWide(x, z, p, g_craters, g_nCraters);
    return terrainHeightNarrow(x, z, p, g_craters, g_nCraters);
}

// Appends c to the crater list, growing it 32, 64, 128, ...
void addCrater(Crater c)
{
    if (g_nCraters == g_craterCap) {
        uint64_t newCap = g_craterCap == 0 ? (uint64_t)kFirstCraterCap
                                           : (uint64_t)g_craterCap * 2;
        uint64_t bytes = newCap * sizeof(Crater);
        if (newCap > INT32_MAX || bytes > g_craterBudget)
            dieOutOfMemory("crater list");
        Crater* grown = (Crater*)realloc(g_craters, (size_t)bytes);
        if (!grown) dieOutOfMemory("crater list");
        g_craters = grown;
        g_craterCap = (int)newCap;
    }
    g_craters[g_nCraters] = c;
    g_nCraters++;
}
