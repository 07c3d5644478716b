// overlay/overlay.cpp -- the overlay's switches, its choice and its GL state.
#include "overlay/overlay.h"

#include <GLFW/glfw3.h>      // Required for: GL calls through GLFW's GL header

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
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0, fbWidth, fbHeight, 0, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_FOG);
    glLineWidth(overlayStrokeWidth(overlayUnit(fbHeight), g_contentScale));
}

// Returns to the scene's state, leaving the model-view matrix selected.
void endOverlay()
{
    glLineWidth(1.0f);
    glEnable(GL_FOG);
    glEnable(GL_DEPTH_TEST);
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
}
