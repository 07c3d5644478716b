// system/settingsplace.h -- where the settings file lives on this system.
//
// On POSIX systems it is a dotfile in the home directory, as it has always
// been. On Windows programs keep their settings in the roaming application
// data folder, so it is %APPDATA%\mirazhul\mirazhul.cfg there (the folder is
// made when missing); a settings file of an older version, the dotfile in
// the profile folder, is moved there the first time. When that move fails,
// the old file stays where it is and is the settings file, read and written
// there; so is it when the application data folder cannot be made.
//
//   settingsFilePath()   the settings file's path in UTF-8; "" when the
//       system names no folder for it (HOME unset or empty on POSIX), and
//       the caller falls back to the working directory
#pragma once
#include <string>            // Required for: std::string

std::string settingsFilePath();
