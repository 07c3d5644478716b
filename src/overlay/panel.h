// overlay/panel.h -- the settings panel and the altitude gauge.
//
// Both are drawn between beginOverlay and endOverlay (overlay/overlay.h),
// in pixels over the scene, scaled by the unit u = max(2, fbHeight / 240)
// pixels; where each goes on a window of any size is overlay/layout.h's.
// The panel is in panel.cpp, the gauge in gauge.cpp.
//
//   drawSettingsPanel()  top-left: title, a line per setting with its keys
//       and value, the full stop, the gauge switch and a key summary. Fully
//       visible until 10 s after the last key, then fading out over 1.5 s.
//       Never drawn in a screensaver (g_screensaver).
//   drawAltitudeGauge()  top-right: ground height, camera height and their
//       clearance, and a framed bar of ticks that fills at 120 units
//   overlayUnit(H)       u for a framebuffer H pixels high
//   panelAlpha(e)        the panel's alpha e seconds after the last key, 0
//                        when it is not drawn
#pragma once

float overlayUnit(int fbHeight);
float panelAlpha(double elapsed);
void  drawSettingsPanel();
void  drawAltitudeGauge();
