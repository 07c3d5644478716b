// terrain/mesh_parts.h -- what the terrain stage shares with its lane twin
// (internal to terrain/).
//
// The colour of a height under the rebuild's hue is hsv2rgb(hue, 0.55,
// value) with everything that depends on the hue alone worked out once:
// each channel is value times its factor (1 for the channel that is the
// value itself), which is bit for bit hsv2rgb's own product.
//
//   colourRowSse2(pal, h, count, cr, cg, cb)
//                    the colours of the leading groups of four heights
//                    (x86-64 builds only); returns how many it did, the
//                    caller colours the rest
//   discRowSse2(d, count, first, last, inside)
//                    the disc test of the row d describes over the leading
//                    groups of four of its count columns: the first and
//                    last column inside (*first still -1 while none is)
//                    and how many are, added to what the pointers hold;
//                    returns how many columns it tested
//   heightRangeSse2(row, count, next, nextCount, lo, hi)
//                    the lowest and highest of count heights at row and
//                    nextCount at next, into *lo and *hi; false when one of
//                    them is not finite. Each count is 0 or at least 4
//                    (row's at least 4)
#pragma once

static const float kGroundDark = 0.3f;   // value of ground at or below 0
static const float kGroundSpan = 0.55f;  // brightest 0.85 at full height

struct GroundPalette {
    float r, g, b;   // channel factors
    float heightDiv; // max(S.mountainMaxH, 1)
};

// One row of the disc test: column i is beyond the disc when
// dx * dx + dzz > d2, dx = x0 + (float)i * a - camX.
struct DiscRow {
    float x0, a, camX;
    float dzz;   // dz * dz of the row
    float d2;    // the disc's radius squared
};

int colourRowSse2(const GroundPalette& pal, const float* h, int count,
                  float* cr, float* cg, float* cb);
int discRowSse2(const DiscRow& d, int count, int* first, int* last, int* inside);
bool heightRangeSse2(const float* row, int count, const float* next, int nextCount,
                     float* lo, float* hi);
