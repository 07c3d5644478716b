// overlay/status.cpp -- the one-line console status of the settings.
#include "overlay/status.h"

#include <cstdio>            // Required for: printf(), fprintf(), fflush()
#include <string>            // Required for: the status line's text

#include "state/runstate.h"  // Required for: g_screensaver
#include "state/settings.h"  // Required for: kSettingRows, formatSetting()

static int stLength = 0;   // characters of the last status line, its \r included

// Rewrites the status line in place: it starts with a carriage return,
// lists the settings by their console names ("terrainHue=0.075 ... mtnH=6-26
// ... rDist=128") and ends in three blanks (to cover a longer previous line)
// and no newline.
void printSettings()
{
    if (g_screensaver) return;   // a screensaver keeps the console quiet
    std::string text = "\r";
    char value[64];   // a float of any size with three decimals fits
    for (const SettingRow& r : kSettingRows) {
        if (r.consoleName) {
            if (text.size() > 1) text += ' ';
            text += r.consoleName;
            text += '=';
        } else {
            text += '-';
        }
        formatSetting(r, r.consoleDigits, value, sizeof value);
        text += value;
    }
    text += "   ";
    int n = printf("%s", text.c_str());
    if (n > 0) stLength = n;
    fflush(stdout);
}

// Blanks out the status line, puts the message on a line of its own there
// (on standard output or standard error) and prints the status line again,
// so the status line stays the last line of the console.
void printAboveStatus(FILE* stream, const char* line)
{
    printf("\r%*s\r", stLength > 1 ? stLength - 1 : 0, "");
    fflush(stdout);
    fprintf(stream, "%s\n", line);
    fflush(stream);
    printSettings();
}
