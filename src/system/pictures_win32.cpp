// system/pictures_win32.cpp -- the user's Pictures folder on Windows, as the
// shell names it (FOLDERID_Pictures, wherever the user has moved it).
#include "system/pictures.h"

#include <windows.h>         // Required for: GetFileAttributesW(), CoTaskMemFree()
#include <shlobj.h>          // Required for: SHGetKnownFolderPath(), FOLDERID_Pictures

#include "system/wide_win32.h"   // Required for: utf8Of()

std::string picturesDirectory()
{
    PWSTR folder = nullptr;
    std::string pictures;
    if (SHGetKnownFolderPath(FOLDERID_Pictures, 0, nullptr, &folder) == S_OK) {
        DWORD attributes = GetFileAttributesW(folder);
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
            pictures = utf8Of(folder);
    }
    CoTaskMemFree(folder);
    return pictures;
}
