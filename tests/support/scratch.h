// tests/support/scratch.h -- a test's own folder and environment, on any system.
//
//   makeScratchDir(stem)   a new, empty folder in the system's temporary
//                          folder named "mirazhul-" stem and a few letters;
//                          aborts when none can be made
//   setEnvironment(name, value)  sets (value non-null) or removes (null) an
//                          environment variable of this process, which the
//                          processes it starts inherit
#pragma once
#include <string>

std::string makeScratchDir(const char* stem);
void        setEnvironment(const char* name, const char* value);
