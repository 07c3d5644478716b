// tests/support/e2e_win32.cpp -- on Windows, the files part of e2e.h: what
// the unit tests there use of it (scratch folders, whole files, a folder's
// names, a PNG decoded). Driving the program itself is left to the tests of
// the Linux build and to scripts/windows/test.sh.
#include "e2e.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <png.h>
#include <sstream>
#include <windows.h>

#include "scratch.h"

std::string makeTempDir()
{
    return makeScratchDir("test");
}

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeFile(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

std::vector<std::string> namesIn(const std::string& dir)
{
    std::vector<std::string> names;
    WIN32_FIND_DATAA found;
    HANDLE h = FindFirstFileA((dir + "\\*").c_str(), &found);
    if (h != INVALID_HANDLE_VALUE) {
        do {
            std::string n = found.cFileName;
            if (n != "." && n != "..") names.push_back(n);
        } while (FindNextFileA(h, &found));
        FindClose(h);
    }
    std::sort(names.begin(), names.end());
    return names;
}

Image readImageFile(const std::string& path)
{
    Image img;
    png_image png = {};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str())) return img;
    png.format = PNG_FORMAT_RGB;
    std::vector<unsigned char> rgb(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, rgb.data(), 0, nullptr)) {
        png_image_free(&png);
        return img;
    }
    img.w = (int)png.width;
    img.h = (int)png.height;
    img.rgb = std::move(rgb);
    return img;
}
