// capture/pngfile.cpp -- writing a PNG under a temporary name, then linking
// it into place.
#include "capture/pngfile.h"

#include <cerrno>            // Required for: errno, EEXIST
#include <cstdio>            // Required for: fdopen(), fclose(), snprintf()
#include <cstdlib>           // Required for: mkstemp()
#include <cstring>           // Required for: strerror()
#include <vector>            // Required for: the temporary name being made
#include <sys/stat.h>        // Required for: fchmod(), umask()
#include <unistd.h>          // Required for: link(), unlink(), close()

#include "capture/png.h"

static mode_t capUmask = 022;   // the process's umask, read once at start

void captureReadUmask()
{
    capUmask = umask(0);
    umask(capUmask);
}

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
    std::string pattern = joinPath(dir, (std::string(".") + name + ".XXXXXX").c_str());
    std::vector<char> made(pattern.begin(), pattern.end());
    made.push_back('\0');
    int fd = mkstemp(made.data());
    if (fd < 0) {
        snprintf(why, whyBytes, "%s", strerror(errno));
        return false;
    }
    *tmp = made.data();
    fchmod(fd, 0666 & ~capUmask);
    FILE* f = fdopen(fd, "wb");
    if (!f) {
        snprintf(why, whyBytes, "%s", strerror(errno));
        close(fd);
        unlink(tmp->c_str());
        return false;
    }
    bool ok = pngWrite(f, pixels, width, height, level, why, whyBytes);
    errno = 0;
    // A full disk may only show when the last buffered bytes go out.
    if (fclose(f) != 0 && ok) {
        ok = false;
        snprintf(why, whyBytes, "%s", strerror(errno));
    }
    if (!ok) unlink(tmp->c_str());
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
        // link, unlike rename, fails rather than replace a file that exists.
        e = link(tmp.c_str(), path->c_str()) == 0 ? 0 : errno;
    }
    if (e != 0) snprintf(why, whyBytes, "%s", strerror(e));
    unlink(tmp.c_str());
    return e == 0;
}

bool pngSaveNew(const char* dir, const char* name, int alternates, const unsigned char* pixels,
                int width, int height, int level, std::string* path, char* why, size_t whyBytes)
{
    std::string tmp;
    return pngWriteTemporary(dir, name, pixels, width, height, level, &tmp, why, whyBytes) &&
           pngPublish(tmp, dir, name, alternates, path, why, whyBytes);
}
