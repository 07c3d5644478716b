// tests/support/pictures.h -- what a person sees in a grabbed window.
//
// The ground region is the window's lower-right quarter: the ground nearest
// the camera lies there, clear of the settings panel (top left), the gauge
// (top right) and the frame-time graph (along the bottom, 120 pixels).
#pragma once
#include <cstdlib>

#include "e2e.h"

struct PictureRegion { int x0, y0, x1, y1; };

inline PictureRegion groundQuarter(const Image& img)
{
    return {img.w / 2, img.h / 2, img.w, img.h > 240 ? img.h - 120 : img.h};
}

inline int regionArea(const PictureRegion& r) { return (r.x1 - r.x0) * (r.y1 - r.y0); }

// The sky's clear colour (8, 5, 15), give or take rounding.
inline bool skyPixel(const unsigned char* px)
{
    return abs(px[0] - 8) + abs(px[1] - 5) + abs(px[2] - 15) <= 6;
}

// A line plainly brighter than the sky.
inline bool linePixel(const unsigned char* px) { return px[0] + px[1] + px[2] > 28 + 45; }

// The ground in view: mostly sky between plenty of lines in the ground region.
inline bool groundInView(const Image& img)
{
    if (img.w < 640 || img.h < 360) return false;
    PictureRegion r = groundQuarter(img);
    int sky = 0, lines = 0;
    for (int y = r.y0; y < r.y1; y++)
        for (int x = r.x0; x < r.x1; x++) {
            sky += skyPixel(img.at(x, y));
            lines += linePixel(img.at(x, y));
        }
    return sky > regionArea(r) / 4 && lines > regionArea(r) / 100;
}

// Pixels of the ground region that differ plainly between two grabs; -1
// when their sizes differ.
inline int groundChange(const Image& a, const Image& b)
{
    if (a.w != b.w || a.h != b.h) return -1;
    PictureRegion r = groundQuarter(a);
    int n = 0;
    for (int y = r.y0; y < r.y1; y++)
        for (int x = r.x0; x < r.x1; x++) {
            const unsigned char *p = a.at(x, y), *q = b.at(x, y);
            n += abs(p[0] - q[0]) + abs(p[1] - q[1]) + abs(p[2] - q[2]) > 30;
        }
    return n;
}
