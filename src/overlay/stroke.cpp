// overlay/stroke.cpp -- the overlay's stroke width on dense screens.
#include "overlay/stroke.h"

#include <cmath>             // Required for: fmaxf(), fminf()

float overlayStrokeWidth(float unit, float contentScale)
{
    if (!(contentScale > 1.0f)) return 1.0f;   // an ordinary screen: as ever
    return fmaxf(1.0f, fminf(contentScale, unit / kStrokeUnit));
}
