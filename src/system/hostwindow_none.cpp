// system/hostwindow_none.cpp -- no host windows where X11 is not the window system.
#include "system/hostwindow.h"

#include <cstdio>            // Required for: snprintf()

bool hostWindowOpen(unsigned long, char* reason)
{
    snprintf(reason, 256, "drawing into a given window needs the X Window System");
    return false;
}

void hostWindowSize(int* w, int* h) { *w = *h = 0; }
void hostWindowShow() {}
bool hostWindowGone() { return true; }
void hostWindowClose() {}
void hostWindowAskCore() {}
bool hostWindowNoCore() { return false; }
HostGlProc hostWindowProcAddress(const char*) { return nullptr; }
