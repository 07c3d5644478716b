// app/settings.cpp -- the settings and their defaults (stub, being written).
#include "app/settings.h"
// Holds the live settings, which start as the built-in defaults; the values here are positional
// and must follow the field order of Settings.
const Settings kDefaultSettings = {0.075f, 1.0f, 0.5f, 6.0f, 26.0f, 0.35f, 0.55f, 4.0f, 12.0f, 0.33f, 5};
Settings S = kDefaultSettings;
float g_viewRadius = kDefaultViewRadius;
const char* configPath() { return "mirazhul.cfg"; }
void loadConfig() {}
bool saveConfig() { return true; }
// Writes *fullscreen on every call, so the pointer must not be null.
ArgsOutcome parseArgs(int, char**, bool* fullscreen) { *fullscreen = false; return ARGS_RUN; }
bool argval(const char*, const char*, float*) { return false; }
void usage(const char*) {}
void printSettings() {}
