// system/settingsplace_win32.cpp -- the settings file in the application
// data folder, moved there once from the profile folder.
#include "system/settingsplace.h"

#include <windows.h>         // Required for: MoveFileExW(), CreateDirectoryW(), attributes
#include <shlobj.h>          // Required for: SHGetKnownFolderPath(), FOLDERID_RoamingAppData

#include "system/files.h"       // Required for: homeDirectory()
#include "system/wide_win32.h"  // Required for: widePath(), utf8Of()

// The roaming application data folder; "" when the shell names none.
static std::string roamingAppData()
{
    PWSTR folder = nullptr;
    std::string dir;
    if (SHGetKnownFolderPath(FOLDERID_RoamingAppData, 0, nullptr, &folder) == S_OK) dir = utf8Of(folder);
    CoTaskMemFree(folder);
    return dir;
}

static bool exists(const std::string& path)
{
    return GetFileAttributesW(widePath(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

// The folder is made when missing; false when it is not there after.
static bool ensureFolder(const std::string& dir)
{
    if (CreateDirectoryW(widePath(dir).c_str(), nullptr)) return true;
    DWORD attributes = GetFileAttributesW(widePath(dir).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::string settingsFilePath()
{
    const std::string profile = homeDirectory();
    const std::string old = profile.empty() ? std::string() : profile + "\\.mirazhul.cfg";
    const std::string appData = roamingAppData();
    if (appData.empty() || !ensureFolder(appData + "\\mirazhul")) return old;
    const std::string path = appData + "\\mirazhul\\mirazhul.cfg";
    if (old.empty() || exists(path) || !exists(old)) return path;
    // The move keeps the file whole: a rename on one volume, a copy and a
    // delete across volumes. A failed one leaves the old file in use.
    if (MoveFileExW(widePath(old).c_str(), widePath(path).c_str(),
                    MOVEFILE_COPY_ALLOWED | MOVEFILE_WRITE_THROUGH)) return path;
    return old;
}
