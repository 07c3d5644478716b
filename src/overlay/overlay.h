// overlay/overlay.h -- what is drawn over the scene, and its switches.
//
// The overlay is drawn in pixel coordinates (origin top-left, y down) over
// the finished scene: the settings panel and the altitude gauge
// (overlay/panel.h), the frame-time graph (overlay/framegraph.h) and the
// help screen (overlay/help.h). Each of those draws only between
// beginOverlay and endOverlay; drawOverlay is the one place that brackets
// them and chooses which are drawn.
//
//   g_showAlt, g_showFrameGraph, g_showHelp  the keys' switches (G, F3, F1
//       or H; app/keys.h): the gauge, the graph and the help are shown
//   drawOverlay()     the frame's overlay: nothing for a clean feed
//       (g_hideOverlay, --no-overlay), else the help alone while it is shown
//       (the rest step aside), otherwise the panel (which fades by itself),
//       then the gauge and the graph while they are switched on
//   beginOverlay() / endOverlay()  push and pop the screen-space projection
//       and model-view, with depth test and fog off and the strokes at the
//       overlay's width (overlay/stroke.h) in between; after
//       endOverlay both are on again, the model-view matrix is selected and
//       both matrices are as they were
#pragma once

extern unsigned char g_showAlt;        // G: the altitude gauge is shown, 0 or 1
extern bool          g_showFrameGraph; // F3: the frame-time graph is shown
extern bool          g_showHelp;       // F1 or H: the help screen is shown

void drawOverlay();
void beginOverlay();
void endOverlay();
