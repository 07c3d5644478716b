// system/oneline.h -- text from outside made safe for a one-line message.
//
//   escapeControls(s)  s with its control characters written as \n, \t or
//       \xHH (bytes 0x00-0x1f and 0x7f; every other byte as it is), so that
//       a path or a library's message holding them cannot break an error
//       line in two
#pragma once
#include <string>            // Required for: std::string

std::string escapeControls(const std::string& s);
