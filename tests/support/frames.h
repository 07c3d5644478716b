// tests/support/frames.h -- the files a recording writes, as a test looks
// at them.
//
//   frameName(n)      the name of the n-th frame's file ("frame-000001.png"
//                     for the first)
//   framesUpTo(last)  the names of frames 1 to last, in order: the whole
//                     directory of a recording of that many frames
//   isPngFile(path)   whether the file at path is a whole PNG: its
//                     signature at the start and its end chunk at the end
#pragma once
#include <cstdio>
#include <string>
#include <vector>

#include "e2e.h"

inline std::string frameName(int n)
{
    char name[32];
    snprintf(name, sizeof name, "frame-%06d.png", n);
    return name;
}

inline std::vector<std::string> framesUpTo(int last)
{
    std::vector<std::string> names;
    for (int n = 1; n <= last; n++) names.push_back(frameName(n));
    return names;
}

inline bool isPngFile(const std::string& path)
{
    std::string data = readFile(path);
    static const std::string head("\x89PNG\r\n\x1a\n", 8);
    static const std::string tail("IEND\xae\x42\x60\x82", 8);
    return data.size() > 16 && data.compare(0, 8, head) == 0 &&
           data.compare(data.size() - 8, 8, tail) == 0;
}
