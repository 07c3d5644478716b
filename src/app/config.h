// app/config.h -- the settings file, $HOME/.mirazhul.cfg.
//
// The settings (state/settings.h) are read from the file once at start and
// written back to it at exit. The file is never lost: see system/replace.h
// for how it is replaced.
//
//   configPath()     $HOME/.mirazhul.cfg (on Windows
//                    %APPDATA%\mirazhul\mirazhul.cfg, see
//                    system/settingsplace.h), or "mirazhul.cfg" in the
//                    working directory when HOME is unset or empty; built
//                    in full however long HOME is. The pointer stays valid until the
//                    next call.
//   loadConfig()     applies the file's whitespace-separated key/value pairs
//                    over S and g_viewRadius. Keys are the field names and
//                    "viewRadius", case included; a word is at most 63
//                    characters (a longer one is cut there); unknown keys are
//                    skipped with their value; the last of a repeated key
//                    counts; maxArms is truncated toward zero. Reading stops
//                    at the first pair it cannot read, keeping what came
//                    before. Values are taken as they stand, except that a
//                    non-finite value (and a maxArms beyond 32 bits) is
//                    skipped like an unknown key and viewRadius is kept
//                    within 40..960. A missing or unreadable file, or one
//                    that is not a regular file, changes nothing, silently.
//   saveConfig()     writes the twelve lines ("terrainHue %.5f" ...
//                    "maxArms %d", "viewRadius %.3f") to a new temporary file
//                    beside the config (".mirazhul.cfg." and six letters or
//                    digits), with the old file's permission bits and, where
//                    the process may, its owner and group, and renames it
//                    over the config; a symlinked config keeps its link and
//                    its target is replaced. Temporary files that killed
//                    saves left there more than a minute ago are removed.
//                    A screensaver (g_screensaver) writes nothing.
//                    Where no temporary file is allowed but the config itself
//                    is writable, it is rewritten in place: one write at
//                    offset 0, padded with blanks to the old length, so the
//                    file always holds the old text or the new one. A config
//                    that is not a regular file, has no write permission bit
//                    (even for root) or could not be read by loadConfig for
//                    its permissions is left alone. On any failure the old
//                    file stays and one line on standard error says where
//                    and why: "settings could not be saved to PATH: REASON",
//                    control characters in it written as \n, \t or \xHH.
//                    Returns success.
#pragma once

const char* configPath();
void        loadConfig();
bool        saveConfig();
