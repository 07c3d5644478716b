// terrain/height_plain.cpp -- the height field, written as it is defined.
//
// One point at a time, each layer in the order the model gives
// (terrain/height.cpp): three base octaves, the raised ranges under their
// mask, the sunken ranges under theirs, then the craters. Only the crater
// loop is shared with the fast forms, which do not make it faster.
#include "terrain/height.h"

#include <cmath>             // Required for: fabsf(), fmaxf()

#include "render/vecmath.h"       // Required for: clampLowFirst()
#include "state/settings.h"       // Required for: S
#include "terrain/height_parts.h" // Required for: craterRelief()
#include "terrain/noise.h"        // Required for: valnoisePlain()

// Hermite step from e0 to e1.
static float smoothstepPlain(float e0, float e1, float v)
{
    float t = clampLowFirst((v - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

float rangeRidgePlain(float x, float z)
{
    float freq = (26.0f / fmaxf(S.mountainMaxH, 1.0f)) * 0.05f;
    float amp = 0.5f, weight = 1.0f, sum = 0.0f, ampSum = 0.0f, r0 = 0.0f;
    for (int o = 0; o < 6; o++) {
        float n = valnoisePlain(x * freq, z * freq);
        float r = 1.0f - fabsf(2.0f * n - 1.0f);
        r = r * r;
        if (o == 0) r0 = r;
        float signal = r * weight;
        weight = clampLowFirst(2.5f * signal, 0.0f, 1.0f);
        sum += signal * amp;
        ampSum += amp;
        amp *= 0.5f;
        freq *= 2.0f;
    }
    float v = clampLowFirst(sum / ampSum, 0.0f, 1.0f);
    float p = clampLowFirst((r0 - 0.25f) * 3.2f, 0.0f, 1.0f);
    return p + (v - p) * S.mountainRough;
}

float terrainHeightPlain(float x, float z)
{
    float sum = 0.0f, freq = 0.02f, amp = 0.5f;
    for (int k = 0; k < 3; k++) {
        sum += amp * valnoisePlain(freq * x, freq * z);
        freq *= 2.0f;
        amp *= 0.5f;
    }
    float base = (sum / 0.875f - 0.5f) * 2.0f;
    float lo = clampLowFirst(0.8f - 0.11f * S.mountainFreq, 0.35f, 0.86f);
    float hi = lo + 0.1f;
    float h = base;

    float m1 = smoothstepPlain(lo, hi, valnoisePlain(0.006f * x, 0.006f * z));
    if (m1 > 0.0f)
        h += (S.mountainMinH + (S.mountainMaxH - S.mountainMinH) * rangeRidgePlain(x, z)) * m1;
    float m2 = smoothstepPlain(lo, hi, valnoisePlain(0.006f * x + 19.3f, 0.006f * z - 23.1f));
    if (m2 > 0.0f)
        h -= (S.mountainMinH + (S.mountainMaxH - S.mountainMinH) *
              rangeRidgePlain(x + 57.0f, z - 91.0f)) * m2 * 0.85f;

    return craterRelief(h, base, x, z, g_craters, g_nCraters);
}
