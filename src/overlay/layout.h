// overlay/layout.h -- where the settings panel and the altitude gauge go on a
// window of any size, so that neither is cut and they never overlap.
//
// On a usual window (1280 x 720, say) the panel stands in the top-left
// corner at the overlay unit u = max(2, H / 240) with its key summary on one
// line, and the gauge in the top-right corner at the same unit. A window too
// narrow for the summary wraps it at its two-blank gaps into more lines; a
// window too narrow or too short for the whole panel shrinks the panel's
// unit until it fits. When the gauge does not fit beside the panel it moves
// below it, at the right edge; when there is no room there either it is
// left out while the panel shows, and takes its corner back once the panel
// has faded.
//
//   overlayLayout(W, H, panelShown)  the layout for a framebuffer of W x H
//       pixels; panelShown says whether the panel is drawn this frame (the
//       gauge only makes room for a panel that is there). A window without
//       pixels gets a unit of 0: nothing is drawn.
//   kFooterGroups, kFooterGroup  the key summary's groups, in order; the
//       summary reads them joined by two blanks.
#pragma once

const int kFooterGroups = 5;
extern const char* const kFooterGroup[kFooterGroups];

struct OverlayLayout {
    float panelUnit;                   // the panel's unit, pixels
    int   footerLine[kFooterGroups];   // the summary line each group goes on, from 0
    int   footerLines;                 // lines the summary takes
    float panelRight, panelBottom;     // the panel's extent, pixels
    bool  gaugeShown;                  // the gauge has room this frame
    float gaugeUnit;                   // the gauge's unit, pixels
    float gaugeTop;                    // pixels the gauge is moved down by
};

OverlayLayout overlayLayout(int W, int H, bool panelShown);
