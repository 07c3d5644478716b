// tests/support/tubereader.h -- reads tubes and cacti back out of a line batch.
//
// A tube is written as its first ring (sides segments, the last closing back
// to the first vertex) and then, per further point, a ring and its joins from
// the previous ring (cacti/tube.h). The program itself never reads a batch
// back; the tests and the benchmarks do, and both see it through this
// reader, from the segments alone, as their endpoints in order: endpoints
// 2k and 2k + 1 are segment k, whichever stored vertices they name.
//
//   readTubes(b)          the tubes of b in order: first vertex, sides, rings
//   readCacti(b)          the tubes grouped into cacti: a trunk (rings
//                         stacked on one vertical axis) followed by its arms
//                         (tubes that start off that axis)
//   ringVertex, ringCentre, ringRadius
//                         vertex k, centre and radius of a tube's ring
//   batchVertex(b, v), sameBits(p, q)
//                         endpoint v of b's segments, and whether two are
//                         bit for bit equal
#pragma once
#include <cmath>            // Required for: sqrtf(), fabsf()
#include <cstring>          // Required for: memcmp()
#include <vector>           // Required for: std::vector

#include "render/batch.h"    // Required for: LineBatch, Vec3

struct TubeRead {
    int first;   // endpoint where the tube starts
    int sides;   // vertices per ring
    int points;  // rings
};

struct CactusRead {
    Vec3  foot;        // centre of the trunk's lowest ring
    float height;      // top ring centre above the foot
    int   trunkPoints;
    int   trunkSides;
    int   arms;
    int   armSides;    // 0 without arms
    int   firstTube;   // index of the trunk in readTubes' list
};

inline Vec3 batchVertex(const LineBatch& b, int v)
{
    const float* p = b.pos + 3 * (size_t)b.idx[v];
    return {p[0], p[1], p[2]};
}

inline bool sameBits(Vec3 p, Vec3 q) { return memcmp(&p, &q, sizeof p) == 0; }

// Endpoint of ring `ring`'s vertex k (the start of its k-th ring segment).
inline int ringVertexIndex(const TubeRead& t, int ring, int k)
{
    int start = ring == 0 ? t.first : t.first + 2 * t.sides + (ring - 1) * 4 * t.sides;
    return start + 2 * k;
}

inline Vec3 ringVertex(const LineBatch& b, const TubeRead& t, int ring, int k)
{
    return batchVertex(b, ringVertexIndex(t, ring, k));
}

inline Vec3 ringCentre(const LineBatch& b, const TubeRead& t, int ring)
{
    double x = 0, y = 0, z = 0;
    for (int k = 0; k < t.sides; k++) {
        Vec3 v = ringVertex(b, t, ring, k);
        x += v.x; y += v.y; z += v.z;
    }
    return {(float)(x / t.sides), (float)(y / t.sides), (float)(z / t.sides)};
}

inline float ringRadius(const LineBatch& b, const TubeRead& t, int ring)
{
    Vec3 c = ringCentre(b, t, ring), v = ringVertex(b, t, ring, 0);
    return sqrtf((v.x - c.x) * (v.x - c.x) + (v.y - c.y) * (v.y - c.y) + (v.z - c.z) * (v.z - c.z));
}

// Sides of the ring starting at vertex v: the segment that closes back to v.
inline int ringSidesAt(const LineBatch& b, int v)
{
    Vec3 first = batchVertex(b, v);
    for (int s = 1; s <= 16 && v + 2 * s <= b.indices; s++)
        if (sameBits(batchVertex(b, v + 2 * s - 1), first)) return s;
    return 0;
}

inline std::vector<TubeRead> readTubes(const LineBatch& b)
{
    std::vector<TubeRead> tubes;
    int v = 0;
    while (v < b.indices) {
        TubeRead t = {v, ringSidesAt(b, v), 1};
        if (t.sides == 0) break;  // not a ring: the reader cannot go on
        int w = v + 2 * t.sides;
        while (w + 4 * t.sides <= b.indices && ringSidesAt(b, w) == t.sides) {
            bool joined = true;
            for (int k = 0; k < t.sides && joined; k++)
                joined = sameBits(batchVertex(b, w + 2 * t.sides + 2 * k),
                                  ringVertex(b, t, t.points - 1, k)) &&
                         sameBits(batchVertex(b, w + 2 * t.sides + 2 * k + 1), batchVertex(b, w + 2 * k));
            if (!joined) break;
            t.points++;
            w += 4 * t.sides;
        }
        tubes.push_back(t);
        v = w;
    }
    return tubes;
}

// A trunk's second ring sits straight above its first.
inline bool isTrunk(const LineBatch& b, const TubeRead& t)
{
    Vec3 c0 = ringCentre(b, t, 0), c1 = ringCentre(b, t, 1);
    return fabsf(c1.x - c0.x) < 1e-3f && fabsf(c1.z - c0.z) < 1e-3f && c1.y > c0.y;
}

inline std::vector<CactusRead> readCacti(const LineBatch& b, const std::vector<TubeRead>& tubes)
{
    std::vector<CactusRead> cacti;
    for (size_t i = 0; i < tubes.size(); i++) {
        const TubeRead& t = tubes[i];
        if (t.points >= 2 && isTrunk(b, t)) {
            CactusRead c = {};
            c.foot = ringCentre(b, t, 0);
            c.height = ringCentre(b, t, t.points - 1).y - c.foot.y;
            c.trunkPoints = t.points;
            c.trunkSides = t.sides;
            c.firstTube = (int)i;
            cacti.push_back(c);
        } else if (!cacti.empty()) {
            cacti.back().arms++;
            cacti.back().armSides = t.sides;
        }
    }
    return cacti;
}

inline std::vector<CactusRead> readCacti(const LineBatch& b) { return readCacti(b, readTubes(b)); }
