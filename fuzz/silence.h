// fuzz/silence.h -- the parser's console output sent nowhere.
//
//   silenceOutput()  points stdout and stderr at the null device, so that
//       the usage text and "unknown arg" lines of every input go nowhere,
//       and returns a stream on the real standard error for the target's
//       own reports. On Linux (silence_posix.cpp) the descriptors stay as
//       they are: glibc's stdout and stderr are plain variables, so the
//       fuzzer and the sanitizers keep writing to the real standard error.
//       On Windows (silence_win32.cpp), where they are not, the streams are
//       reopened on NUL after the real standard error has been kept.
#pragma once
#include <cstdio>

FILE* silenceOutput();
