// capture/pngfile.cpp -- writing a PNG under a temporary name, then linking
// it into place.
#include "capture/pngfile.h"

#include <cerrno>            // Required for: errno, EEXIST
#include <cstdio>            // Required for: fclose(), snprintf()
#include <cstring>           // Required for: strerror()

#include "capture/png.h"
#include "system/files.h"    // Required for: removeFile()
#include "system/publish.h"  // Required for: createTemporary(), publishWithoutReplacing()

std::string joinPath(const char* dir, const char* name)
{
    if (!dir) return name;
    std::string path = dir;
    if (!path.empty() && path.back() != '/') path += '/';
    return path + name;
}

bool pngWriteTemporary(const char* dir, const char* name, const unsigned char* pixels, int width,
                       int height, int level, std::string* tmp, char* why, size_t whyBytes)
{
    *tmp = joinPath(dir, (std::string(".") + name + ".XXXXXX").c_str());
    FILE* f = createTemporary(tmp);
    if (!f) {
        snprintf(why, whyBytes, "%s", strerror(errno));
        return false;
    }
    bool ok = pngWrite(f, pixels, width, height, level, why, whyBytes);
    errno = 0;
    // A full disk may only show when the last buffered bytes go out.
    if (fclose(f) != 0 && ok) {
        ok = false;
        snprintf(why, whyBytes, "%s", strerror(errno));
    }
    if (!ok) removeFile(*tmp);
    return ok;
}

// The n-th name for `name` (n from 1): the name itself, then a dash and n
// before its extension.
static std::string alternateName(const char* name, int n)
{
    if (n == 1) return name;
    std::string s = name;
    size_t dot = s.rfind('.');
    if (dot == std::string::npos) dot = s.size();
    return s.substr(0, dot) + "-" + std::to_string(n) + s.substr(dot);
}

bool pngPublish(const std::string& tmp, const char* dir, const char* name, int alternates,
                std::string* path, char* why, size_t whyBytes)
{
    int e = EEXIST;
    for (int n = 1; n <= 1 + alternates && e == EEXIST; n++) {
        *path = joinPath(dir, alternateName(name, n).c_str());
        e = publishWithoutReplacing(tmp, *path);
    }
    if (e != 0) snprintf(why, whyBytes, "%s", strerror(e));
    removeFile(tmp);
    return e == 0;
}

bool pngSaveNew(const char* dir, const char* name, int alternates, const unsigned char* pixels,
                int width, int height, int level, std::string* path, char* why, size_t whyBytes)
{
    std::string tmp;
    return pngWriteTemporary(dir, name, pixels, width, height, level, &tmp, why, whyBytes) &&
           pngPublish(tmp, dir, name, alternates, path, why, whyBytes);
}
