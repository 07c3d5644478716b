// app/config.h -- the settings file, $HOME/.mirazhul.cfg: read once at start,
// written back at exit.
//
// The file holds one "key value" line for each row of the settings table
// (state/settings.h), with the row's key and decimals. Reading takes the
// values as they stand, except those the program could not live with; the
// save never leaves the file half-written or lost: it replaces it through a
// temporary file beside it, or rewrites it in place where no new file may be
// made there (system/replace.h), and leaves alone a file that the user has
// made read-only or that this run could not read. tests/test_config.cpp
// holds the cases, hostile homes and files included.
//
//   configPath()  $HOME/.mirazhul.cfg (on Windows %APPDATA%\mirazhul\mirazhul.cfg,
//                 system/settingsplace.h), or "mirazhul.cfg" in the working
//                 directory when HOME is unset or empty; valid until the
//                 next call
//   loadConfig()  applies the file's whitespace-separated pairs over the
//                 settings until the first pair it cannot read: unknown keys
//                 (case counts) are skipped with their value, the last of a
//                 repeated key counts, a word is cut at 63 characters, a
//                 non-finite value is skipped, maxArms is truncated toward
//                 zero and viewRadius kept within its bounds. A missing,
//                 unreadable or irregular file changes nothing, silently.
//   saveConfig()  writes the settings back, keeping the file's permission
//                 bits, owner and group and a symlink's link; nothing in a
//                 screensaver (g_screensaver). On failure the old file stays
//                 and one line on standard error says where and why.
//                 Returns success.
#pragma once

const char* configPath();
void        loadConfig();
bool        saveConfig();
