// overlay/overlay.cpp -- the overlay's switches, its choice and its GL state.
#include "overlay/overlay.h"

#include "gl/door.h"         // Required for: GL calls through the door

#include "state/runstate.h"     // Required for: fbWidth, fbHeight, g_contentScale, g_hideOverlay
#include "overlay/framegraph.h" // Required for: drawFrameGraph()
#include "overlay/help.h"       // Required for: drawHelp()
#include "overlay/panel.h"      // Required for: drawSettingsPanel(), drawAltitudeGauge(), overlayUnit()
#include "overlay/stroke.h"     // Required for: overlayStrokeWidth()

unsigned char g_showAlt = 0;
bool          g_showFrameGraph = false;
bool          g_showHelp = false;

// The help covers the middle of the window and names every key, so while
// it shows, the panel, the gauge and the graph step aside. A clean feed
// (--no-overlay) draws none of them.
void drawOverlay()
{
    if (g_hideOverlay) return;
    beginOverlay();
    if (g_showHelp) {
        drawHelp();
    } else {
        drawSettingsPanel();
        if (g_showAlt) drawAltitudeGauge();
        if (g_showFrameGraph) drawFrameGraph();
    }
    endOverlay();
}

// Sets up pixel coordinates over the scene (origin top-left, y down) with
// depth test and fog off and the strokes at the overlay's width; endOverlay
// undoes it.
void beginOverlay()
{
    gdMatrixMode(GD_PROJECTION);
    gdPushMatrix();
    gdLoadIdentity();
    gdOrtho(0, fbWidth, fbHeight, 0, -1, 1);
    gdMatrixMode(GD_MODELVIEW);
    gdPushMatrix();
    gdLoadIdentity();
    gdDisable(GD_DEPTH_TEST);
    gdDisable(GD_FOG);
    gdLineWidth(overlayStrokeWidth(overlayUnit(fbHeight), g_contentScale));
}

// Returns to the scene's state, leaving the model-view matrix selected.
void endOverlay()
{
    gdLineWidth(1.0f);
    gdEnable(GD_FOG);
    gdEnable(GD_DEPTH_TEST);
    gdMatrixMode(GD_PROJECTION);
    gdPopMatrix();
    gdMatrixMode(GD_MODELVIEW);
    gdPopMatrix();
}
