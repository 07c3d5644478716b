// overlay/panel.cpp (stub, being written).
#include "overlay/panel.h"
void beginOverlay() {}
void endOverlay() {}
float overlayUnit(int) { return 2.0f; }
float panelAlpha(double) { return 1.0f; }
void drawSettingsPanel() {}
void drawAltitudeGauge() {}
