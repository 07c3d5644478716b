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
#pragma once

static const float kGroundDark = 0.3f;   // value of ground at or below 0
static const float kGroundSpan = 0.55f;  // brightest 0.85 at full height

struct GroundPalette {
    float r, g, b;   // channel factors
    float heightDiv; // max(S.mountainMaxH, 1)
};

int colourRowSse2(const GroundPalette& pal, const float* h, int count,
                  float* cr, float* cg, float* cb);
