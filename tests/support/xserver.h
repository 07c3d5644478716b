// tests/support/xserver.h -- a private X server for the tests.
//
// startXServer() starts Xvfb once per test process on a display number the
// server picks itself (so parallel test processes never collide), points
// DISPLAY at it and returns the display name (":N"). The server lives until
// the process exits. startWindowManager() adds openbox to that display once;
// polite closes (WM_DELETE_WINDOW), focus and full screen need it.
#pragma once
#include <string>

std::string startXServer(int width = 1920, int height = 1080);
void        startWindowManager();
