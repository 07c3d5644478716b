// system/pictures.h -- the folder where the user keeps pictures.
//
//   picturesDirectory()  the user's pictures folder, as the desktop names
//       it: XDG_PICTURES_DIR in user-dirs.dirs (in $XDG_CONFIG_HOME, or
//       ~/.config), "$HOME/..." or an absolute path, when it names an
//       existing directory; else $HOME/Pictures when that is a directory;
//       else "" (the caller uses the working directory)
#pragma once
#include <string>            // Required for: the path

std::string picturesDirectory();
