// terrain/height_sse2.cpp -- the height field's inner loops four lanes at a
// time (SSE2): the twins of queryNoiseKept (terrain/height.cpp), ridgeNoise
// and bothRidgeNoise (terrain/height_layers.cpp) and of applyRidge and
// baseAndMasksRow (terrain/height_row.cpp). Each lane does its point's arithmetic in the
// same order as the loop it stands for; max(lo, x) then min(hi, x),
// constant first, is the plain clamp: it keeps a NaN and a -0 as they are.
#include "terrain/height_parts.h"

#include "terrain/noise.h"      // Required for: valnoise()
#include "terrain/noise_sse2.h" // Required for: valnoise4()

void queryNoiseSse2(float x, float z, float g[8])
{
    __m128 f = _mm_setr_ps(kBaseFreq, kBaseFreq * 2.0f, kBaseFreq * 4.0f, kMaskFreq);
    _mm_storeu_ps(g, valnoise4(_mm_mul_ps(f, _mm_set1_ps(x)), _mm_mul_ps(f, _mm_set1_ps(z))));
    g[4] = valnoise(kMaskFreq * x + kSunkMaskDx, kMaskFreq * z - kSunkMaskDz);
}

void ridgeNoiseSse2(float x, float z, const HeightParams& p, float n[8])
{
    __m128 f0 = _mm_loadu_ps(p.ridgeFreq), f1 = _mm_loadu_ps(p.ridgeFreq + 4);
    __m128 vx = _mm_set1_ps(x), vz = _mm_set1_ps(z);
    _mm_storeu_ps(n, valnoise4(_mm_mul_ps(vx, f0), _mm_mul_ps(vz, f0)));
    _mm_storeu_ps(n + 4, valnoise4(_mm_mul_ps(vx, f1), _mm_mul_ps(vz, f1)));
}

void bothRidgeNoiseSse2(float x, float z, float sx, float sz, const HeightParams& p,
                        float a[8], float b[8])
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

// The ridge value 0..1 of four points from their six octaves' noise values
// n[o]: ridgeFromOctaves lane by lane.
static __m128 ridge4(const __m128 n[6], float rough)
{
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

int applyRidgeSse2(float (*oct)[kRowPart], int len, const float* m, float sign,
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
    return k;
}

int baseAndMasksRowSse2(const float* n0, const float* n1, const float* n2, float* m1,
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
    return k;
}
