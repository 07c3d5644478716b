// overlay/oneline.cpp -- control characters written out for one-line messages.
#include "overlay/oneline.h"

#include <cstdio>            // Required for: snprintf()

std::string escapeControls(const std::string& s)
{
    std::string out;
    for (unsigned char c : s) {
        if (c == '\n') out += "\\n";
        else if (c == '\t') out += "\\t";
        else if (c < 0x20 || c == 0x7f) {
            char hex[5];
            snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
        } else out += (char)c;
    }
    return out;
}
