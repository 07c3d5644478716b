// tools/make_icon.cpp -- draws the program's icon from its own geometry.
//
// Writes an SVG on standard output: one cactus as buildCactus makes it with
// the built-in settings, standing on a strip of the ground mesh that the
// terrain stage builds around a fixed camera, every segment in its own
// colour and faded into the sky with distance as the fog does, on the sky
// colour. The output is a pure function of the world code, so running this
// again after a change to the world shows in the committed icon's diff.
// scripts/make-icons.sh turns the SVG into the PNGs and the window icon.
//
// With --size=N (N at most 32) it draws the icon for N pixels instead, as
// the small sizes need it: a scaled-down mesh and a thin cactus blur into a
// smudge there. The cactus, at its coarsest level of detail, fills the
// icon's height, seen from the side, and is drawn unfogged in 1-pixel
// strokes; the ground is a few near rows, the rest left to the sky.
#include <cmath>             // Required for: tanf()
#include <cstdio>            // Required for: printf()
#include <cstdlib>           // Required for: atoi()
#include <cstring>           // Required for: strncmp()

#include "flight/flight.h"
#include "app/lifecycle.h"
#include "state/settings.h"
#include "cacti/cactus.h"
#include "render/batch.h"
#include "render/vecmath.h"
#include "terrain/height.h"
#include "terrain/mesh.h"

static const int   kIconSize = 256;      // SVG user units across
static const float kCactusX = -19.5f;     // where the cactus stands: one
static const float kCactusZ = -5.5f;     //   with arms at the defaults
static const float kEyeBack = 19.0f;     // camera distance behind the cactus
static const float kCactusDetailDist = 100.0f;  // its middle level of detail: legible small
static const float kTanHalfFov = 0.45f;  // about 48 degrees across
static const float kNear = 0.5f;         // nothing nearer is drawn
static const float kFogStart = 18.0f;    // the frame's fog start
static float       kFogEnd = 70.0f;      // ground beyond this is sky
static float       kGroundWidth = 1.4f;  // stroke widths in user units
static float       kCactusWidth = 2.6f;
static float       kCactusFog = 1.0f;    // 0: the cactus unfogged
static float       kEyeBackNow = kEyeBack;  // the camera's distance for this size
static float       kDetailNow = kCactusDetailDist;
static float       kViewAngle = 0.0f;    // radians about the cactus, from -z

static const float kSmallDetailDist = 400.0f;  // the coarsest cactus: fewest rings
static const float kSmallEyeBack = 17.0f;      // nearer: the cactus fills the icon
static const float kSmallFogEnd = 34.0f;       // only the near rows of ground
static const float kSmallViewAngle = 1.5707963f;    // from the side, where its arms stand clear

// Settles the drawing for an icon of n pixels (n at most 32).
static void drawForSize(int n)
{
    float unitsPerPixel = (float)kIconSize / (float)n;
    kCactusWidth = 1.0f * unitsPerPixel;
    kGroundWidth = 1.0f * unitsPerPixel;
    kFogEnd = kSmallFogEnd;
    kCactusFog = 0.0f;
    kEyeBackNow = kSmallEyeBack;
    kDetailNow = kSmallDetailDist;
    kViewAngle = kSmallViewAngle;
}

// The fixed camera: eye, and its right, up and forward axes.
static Vec3 eye, camRight, camUp, camFwd;

// Points the camera from the eye at the target.
static void aimCamera(Vec3 from, Vec3 target)
{
    eye = from;
    camFwd = norm3(sub3(target, from));
    camRight = norm3(cross3(camFwd, Vec3{0.0f, 1.0f, 0.0f}));
    camUp = cross3(camRight, camFwd);
}

// One vertex in icon coordinates; false when it lies behind the near plane.
static bool project(const float* p, float* sx, float* sy, float* depth)
{
    Vec3 d = sub3(Vec3{p[0], p[1], p[2]}, eye);
    float z = dot3(d, camFwd);
    if (z < kNear) return false;
    float half = kIconSize * 0.5f;
    *sx = half + half * dot3(d, camRight) / (z * kTanHalfFov);
    *sy = half - half * dot3(d, camUp) / (z * kTanHalfFov);
    *depth = z;
    return true;
}

static bool inside(float v) { return v >= 0.0f && v <= (float)kIconSize; }

// The channel c of a segment's colour, faded toward the sky by depth.
static int fogged(float c0, float c1, float sky, float depth, float fog)
{
    float f = (kFogEnd - depth) / (kFogEnd - kFogStart);
    f = 1.0f - fog * (1.0f - f);
    f = f < 0.0f ? 0.0f : (f > 1.0f ? 1.0f : f);
    float c = 0.5f * (c0 + c1) * f + sky * (1.0f - f);
    return (int)lroundf(c * 255.0f);
}

// Writes the segments of a batch that show in the icon as SVG lines, each
// spelt out through its two indices.
static void writeSegments(const LineBatch& b, float width, float fog)
{
    printf("<g fill=\"none\" stroke-linecap=\"round\" stroke-width=\"%.1f\">\n", width);
    for (int i = 0; i + 1 < b.indices; i += 2) {
        const float* p = b.pos + 3 * (size_t)b.idx[i];
        const float* q = b.pos + 3 * (size_t)b.idx[i + 1];
        const float* c0 = b.col + 3 * (size_t)b.idx[i];
        const float* c1 = b.col + 3 * (size_t)b.idx[i + 1];
        float x0, y0, d0, x1, y1, d1;
        if (!project(p, &x0, &y0, &d0) || !project(q, &x1, &y1, &d1)) continue;
        float depth = 0.5f * (d0 + d1);
        if (depth >= kFogEnd) continue;
        if (!(inside(x0) && inside(y0)) && !(inside(x1) && inside(y1))) continue;
        printf("<line x1=\"%.1f\" y1=\"%.1f\" x2=\"%.1f\" y2=\"%.1f\" stroke=\"#%02x%02x%02x\"/>\n",
               x0, y0, x1, y1,
               fogged(c0[0], c1[0], kSkyR, depth, fog), fogged(c0[1], c1[1], kSkyG, depth, fog),
               fogged(c0[2], c1[2], kSkyB, depth, fog));
    }
    printf("</g>\n");
}

int main(int argc, char** argv)
{
    if (argc > 1 && strncmp(argv[1], "--size=", 7) == 0) {
        int n = atoi(argv[1] + 7);
        if (n < 8 || n > 32) {
            fprintf(stderr, "make_icon: --size takes 8 to 32 pixels\n");
            return 2;
        }
        drawForSize(n);
    }
    S = kDefaultSettings;
    g_viewRadius = kDefaultViewRadius;

    static LineBatch cactus;
    buildCactus(cactus, kCactusX, kCactusZ, kDetailNow);
    float ground = terrainHeight(kCactusX, kCactusZ);
    float top = ground;
    for (int i = 0; i < cactus.count; i++) top = fmaxf(top, cactus.pos[3 * i + 1]);
    float h = top - ground;

    aimCamera(Vec3{kCactusX - kEyeBackNow * sinf(kViewAngle), ground + 0.75f * h,
                   kCactusZ - kEyeBackNow * cosf(kViewAngle)},
              Vec3{kCactusX, ground + 0.5f * h, kCactusZ});
    camPos = eye;
    updateTerrainMesh();

    printf("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%d\" height=\"%d\" viewBox=\"0 0 %d %d\">\n",
           kIconSize, kIconSize, kIconSize, kIconSize);
    printf("<rect width=\"%d\" height=\"%d\" fill=\"#%02x%02x%02x\"/>\n", kIconSize, kIconSize,
           (int)lroundf(kSkyR * 255.0f), (int)lroundf(kSkyG * 255.0f), (int)lroundf(kSkyB * 255.0f));
    writeSegments(gTerr, kGroundWidth, 1.0f);
    writeSegments(cactus, kCactusWidth, kCactusFog);
    printf("</svg>\n");
    return 0;
}
