// capture/pngfile.cpp -- writing a PNG under a temporary name, then giving
// it its final name.
#include "capture/pngfile.h"

#include <cerrno>            // Required for: errno, EEXIST
#include <cstdio>            // Required for: fclose()
#include <cstring>           // Required for: strerror(), strlen()
#include <ctime>             // Required for: time()

#include "capture/png.h"
#include "system/files.h"    // Required for: removeFile(), removeStaleFiles()
#include "system/publish.h"  // Required for: createTemporary(), publishWithoutReplacing()

static const char kTempSuffix[] = ".XXXXXX";   // what createTemporary fills in

std::string joinPath(const char* dir, const char* name)
{
    if (!dir) return name;
    std::string path = dir;
    if (!path.empty() && path.back() != '/') path += '/';
    return path + name;
}

bool pngWriteTemporary(const char* dir, const char* name, const unsigned char* pixels, int width,
                       int height, int level, std::string* tmp, std::string* why)
{
    *tmp = joinPath(dir, (std::string(".") + name + kTempSuffix).c_str());
    FILE* f = createTemporary(tmp);
    if (!f) {
        *why = strerror(errno);
        return false;
    }
    bool ok = pngWrite(f, pixels, width, height, level, why);
    errno = 0;
    // A full disk may only show when the last buffered bytes go out.
    if (fclose(f) != 0 && ok) {
        ok = false;
        *why = strerror(errno);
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
                std::string* path, std::string* why)
{
    int e = EEXIST;
    for (int n = 1; n <= 1 + alternates && e == EEXIST; n++) {
        *path = joinPath(dir, alternateName(name, n).c_str());
        e = publishWithoutReplacing(tmp, *path);
    }
    if (e != 0) *why = strerror(e);
    removeFile(tmp);
    return e == 0;
}

bool pngSaveNew(const char* dir, const char* name, int alternates, const unsigned char* pixels,
                int width, int height, int level, std::string* path, std::string* why)
{
    std::string tmp;
    return pngWriteTemporary(dir, name, pixels, width, height, level, &tmp, why) &&
           pngPublish(tmp, dir, name, alternates, path, why);
}

// ".NAME.XXXXXX": a dot, a final name that isFinalName accepts, a dot and
// the six letters or digits that createTemporary chose.
static bool isPictureTemporary(const std::string& name, bool (*isFinalName)(const std::string&))
{
    const size_t random = strlen(kTempSuffix) - 1;
    size_t n = name.size();
    if (n < 2 + random + 1 || name[0] != '.' || name[n - random - 1] != '.') return false;
    for (size_t i = n - random; i < n; i++) {
        char c = name[i];
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
    }
    return isFinalName(name.substr(1, n - random - 2));
}

void removeStalePictureTemps(const char* dir, bool (*isFinalName)(const std::string& name))
{
    removeStaleFiles(dir ? dir : ".", time(nullptr),
                     [&](const std::string& name) { return isPictureTemporary(name, isFinalName); });
}
