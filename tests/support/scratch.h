// tests/support/scratch.h -- a test's own folder and environment, on any system.
//
//   makeScratchDir(stem)   a new, empty folder in the system's temporary
//                          folder named "mirazhul-" stem and a few letters;
//                          aborts when none can be made
//   scratchFile()          a new file in the system's temporary folder, open
//                          for reading and writing in binary, removed when
//                          it is closed; aborts when none can be made
//                          (Windows' own tmpfile() makes its files in the
//                          root of the drive, which few users may write)
//   setEnvironment(name, value)  sets (value non-null) or removes (null) an
//                          environment variable of this process, which the
//                          processes it starts inherit
#pragma once
#include <string>

#include <cstdio>

std::string makeScratchDir(const char* stem);
FILE*       scratchFile();
void        setEnvironment(const char* name, const char* value);
