// system/browser_native.cpp -- a program of its own has no page around it.
#include "system/browser.h"

bool inBrowser() { return false; }

void browserStart() {}

void browserRunFrames(void (*)(void*), void*) {}

void browserStopFrames() {}

bool browserFixedStep() { return false; }

void browserKeepFiles() {}

void browserDownloadFrame(int, int, const char*) {}

void browserCanvasSize(int* width, int* height) { *width = *height = 0; }

bool browserToggleFullscreen() { return false; }

void browserLeaveFullscreen() {}

std::string browserLayoutKeyName(const char*) { return ""; }
