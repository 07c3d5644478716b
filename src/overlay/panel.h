// overlay/panel.h -- the settings panel and the altitude gauge.
//
// Both are drawn in pixel coordinates (origin top-left, y down) over the
// scene, scaled by the unit u = max(2, fbHeight / 240) pixels.
//
//   drawSettingsPanel()  top-left: title, a line per setting with its keys
//       and value, the full stop, the gauge switch and a key summary. Fully
//       visible until 10 s after the last key, then fading out over 1.5 s.
//       Never drawn in a screensaver (g_screensaver).
//   drawAltitudeGauge()  top-right: ground height, camera height and their
//       clearance, and a framed bar of ticks that fills at 120 units
//   beginOverlay() / endOverlay()  push and pop the screen-space projection
//       and model-view, with depth test and fog off and the strokes at the
//       overlay's width (overlay/stroke.h) in between
//   overlayUnit(H)       u for a framebuffer H pixels high
//   panelAlpha(e)        the panel's alpha e seconds after the last key, 0
//                        when it is not drawn
//
// beginOverlay/endOverlay and the panel live in panel.cpp, the gauge in
// gauge.cpp; both leave depth test and fog on, the model-view matrix
// selected and both matrices as they found them.
#pragma once

void  beginOverlay();
void  endOverlay();
float overlayUnit(int fbHeight);
float panelAlpha(double elapsed);
void  drawSettingsPanel();
void  drawAltitudeGauge();
