// overlay/oneline.h -- text from outside made safe for one line of the console.
//
// A path, a value given on the command line or a library's message may hold
// control characters, which would break the program's message lines on the
// console in two. The lines that quote such text pass it through here.
//
//   escapeControls(s)  s with bytes 0x00-0x1f and 0x7f written as \n, \t or
//                      \xHH, every other byte as it is
#pragma once
#include <string>            // Required for: std::string

std::string escapeControls(const std::string& s);
