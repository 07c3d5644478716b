// system/pictures_posix.cpp -- the pictures folder of a freedesktop user:
// XDG_PICTURES_DIR from user-dirs.dirs, else ~/Pictures.
#include "system/pictures.h"

#include <cstdio>            // Required for: fread(), fclose()
#include <cstdlib>           // Required for: getenv()
#include <sstream>           // Required for: splitting user-dirs.dirs into lines
#include <sys/stat.h>        // Required for: stat()

#include "system/files.h"    // Required for: openRegularFile()

// The most user-dirs.dirs may hold: a handful of folders of at most PATH_MAX
// bytes each, with room to spare. A larger file is none the desktop wrote.
static const size_t kUserDirsMaxBytes = 64 * 1024;

static bool isDirectory(const std::string& path)
{
    struct stat st;
    return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The whole of user-dirs.dirs, opened as the settings file is (a regular
// file only, so that a FIFO in its place cannot stall the start); "" when it
// cannot be read or holds more than kUserDirsMaxBytes.
static std::string readUserDirs(const std::string& file)
{
    bool refused = false;
    FILE* f = openRegularFile(file.c_str(), &refused);
    if (!f) return "";
    std::string text(kUserDirsMaxBytes + 1, '\0');
    text.resize(fread(&text[0], 1, text.size(), f));
    fclose(f);
    return text.size() > kUserDirsMaxBytes ? "" : text;
}

// The value of XDG_PICTURES_DIR in the file: the line
// XDG_PICTURES_DIR="$HOME/Pictures" (or an absolute path) as the desktop's
// xdg-user-dirs writes it, with "$HOME" put in; "" when there is none.
static std::string configuredPictures(const std::string& file, const std::string& home)
{
    std::istringstream in(readUserDirs(file));
    std::string line, value;
    const std::string key = "XDG_PICTURES_DIR=\"";
    while (std::getline(in, line)) {
        if (line.compare(0, key.size(), key) != 0 || line.size() < key.size() + 1 || line.back() != '"')
            continue;
        value = line.substr(key.size(), line.size() - key.size() - 1);
    }
    if (value.compare(0, 5, "$HOME") == 0 && (value.size() == 5 || value[5] == '/'))
        return home.empty() ? "" : home + value.substr(5);
    return !value.empty() && value[0] == '/' ? value : "";
}

std::string picturesDirectory()
{
    const char* homeVar = getenv("HOME");
    std::string home = homeVar ? homeVar : "";
    const char* configVar = getenv("XDG_CONFIG_HOME");
    std::string config = configVar && configVar[0] == '/' ? configVar
                         : home.empty()                    ? ""
                                                           : home + "/.config";
    if (!config.empty()) {
        std::string pictures = configuredPictures(config + "/user-dirs.dirs", home);
        if (isDirectory(pictures)) return pictures;
    }
    if (!home.empty() && isDirectory(home + "/Pictures")) return home + "/Pictures";
    return "";
}
