// terrain/height_avx2.cpp -- one height query with its five noise lookups in
// one pass of eight lanes (AVX2): the twin of heightAt (terrain/height.cpp),
// keeping the last query's cells as it does.
#include "terrain/height_parts.h"

#include "terrain/noise_avx2.h" // Required for: valnoiseKept8()

// The lookups of one query as eight lanes: lookup k is valnoise(f[k] x +
// du[k], f[k] z + dv[k]); -0 is the offset of the lanes that have none,
// since it adds nothing, not even to a -0.
static const float kQueryFreq[8] = {kBaseFreq, kBaseFreq * 2.0f, kBaseFreq * 4.0f, kMaskFreq,
                                    kMaskFreq, 0.0f, 0.0f, 0.0f};
static const float kQueryDu[8] = {-0.0f, -0.0f, -0.0f, -0.0f, kSunkMaskDx, -0.0f, -0.0f, -0.0f};
static const float kQueryDv[8] = {-0.0f, -0.0f, -0.0f, -0.0f, -kSunkMaskDz, -0.0f, -0.0f, -0.0f};

// The cells of this thread's last query (see t_queryCells in
// terrain/height.cpp).
static thread_local KeptCells8 t_queryCells8;

NOISE_AVX2 float terrainHeightAvx2(float x, float z, const HeightParams& p,
                                   const Crater* craters, int count)
{
    __m256 f = _mm256_loadu_ps(kQueryFreq);
    __m256 u = _mm256_add_ps(_mm256_mul_ps(f, _mm256_set1_ps(x)), _mm256_loadu_ps(kQueryDu));
    __m256 v = _mm256_add_ps(_mm256_mul_ps(f, _mm256_set1_ps(z)), _mm256_loadu_ps(kQueryDv));
    float g[8];
    _mm256_storeu_ps(g, valnoiseKept8(u, v, t_queryCells8));
    return heightFromNoise(x, z, g, p, craters, count);
}
