// overlay/stroke.h -- how wide the overlay's strokes are drawn.
//
// The overlay's letters and frames are lines. On an ordinary screen they are
// one pixel wide at every size of the window, as the scene's lines are. On a
// screen of high pixel density (a content scale above 1: 2 at 192 dpi) one
// pixel is a hairline, so the strokes widen with the overlay's unit, up to
// the content scale itself: 2 pixels on a 2560 x 1440 window at a content
// scale of 2 (a unit of 6), while a small window there keeps thinner ones.
//
//   overlayStrokeWidth(unit, contentScale)  the width in pixels, 1 at least:
//       min(contentScale, unit / kStrokeUnit), where kStrokeUnit is the
//       unit of the first 1280 x 720 window (3); exactly 1 at a content
//       scale of 1 or less
//   g_contentScale   the content scale of the monitor the window is on
//                    (state/runstate.h); beginOverlay() draws at the width
//                    for it and endOverlay() puts 1 pixel back
#pragma once

const float kStrokeUnit = 3.0f;   // the unit (pixels) one-pixel strokes are made for: 720 / 240

float overlayStrokeWidth(float unit, float contentScale);
