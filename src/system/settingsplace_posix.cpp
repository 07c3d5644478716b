// system/settingsplace_posix.cpp -- the settings file in the home directory.
#include "system/settingsplace.h"

#include "system/files.h"    // Required for: homeDirectory()

std::string settingsFilePath()
{
    const std::string home = homeDirectory();
    return home.empty() ? std::string() : home + "/.mirazhul.cfg";
}
