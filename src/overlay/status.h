// overlay/status.h -- the settings on the console's status line.
//
// Beside the settings panel in the window, the console shows every setting
// on one line that is rewritten in place. Messages of the run (a screenshot
// saved, a recording stopped) are put above it, so it stays the last line.
//
//   printSettings()  rewrites the console status line in place ("\r..." with
//                    no newline) and flushes standard output; nothing in a
//                    screensaver (g_screensaver)
//   printAboveStatus(stream, line)  blanks the status line out, writes line
//                    and a newline on stream (stdout or stderr), then prints
//                    the status line again below it
#pragma once
#include <cstdio>           // Required for: FILE

void printSettings();
void printAboveStatus(FILE* stream, const char* line);
