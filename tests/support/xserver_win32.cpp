// tests/support/xserver_win32.cpp -- on Windows, the display is the system's.
//
// A Windows program draws on the desktop it runs on (under wine, on the X
// server that whoever runs the tests started, with its window manager).
#include "xserver.h"

std::string startXServer(int, int)
{
    return "";
}

void startWindowManager()
{
}
