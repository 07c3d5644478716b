// app/configsave.cpp -- writing the settings back to the config file at exit.
//
// The save decides whether the config may be replaced at all (a directory, a
// device, a read-only file or one this run could not read are left alone),
// then replaces it through a temporary file, or, where its directory takes
// no new files, rewrites it in place (system/replace.h). A save that fails
// says so in one line on standard error, with the path and the reason.
#include "app/config.h"
#include "app/configfile.h"

#include <cerrno>            // Required for: errno, EACCES, EPERM, EISDIR
#include <cstdio>            // Required for: fprintf()
#include <ctime>             // Required for: time()
#include <string>            // Required for: paths, the file's text

#include "overlay/oneline.h" // Required for: escapeControls()
#include "state/runstate.h"  // Required for: g_screensaver
#include "state/settings.h"  // Required for: kSettingRows, formatSetting()
#include "system/files.h"    // Required for: fileFacts(), removeStaleFiles(), reasonText()
#include "system/replace.h"  // Required for: resolveLinks(), replaceThroughTemp(), rewriteInPlace()

// The name of a save's temporary file beside the config, before its letters
// or digits: hidden, and plainly the settings'.
static const char kSaveTempPrefix[] = ".mirazhul.cfg.";

// Whether name is one a save gave its temporary file.
static bool isSaveTemporary(const std::string& name)
{
    const size_t prefix = sizeof kSaveTempPrefix - 1;
    return name.size() == prefix + kTempRandomChars && name.compare(0, prefix, kSaveTempPrefix) == 0 &&
           name.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789", prefix) ==
               std::string::npos;
}

// The file's lines, a setting a line in the table's order: its key, a
// blank and its value.
static std::string configText()
{
    std::string text;
    char value[64];   // a float of any size with five decimals fits
    for (const SettingRow& r : kSettingRows) {
        formatSetting(r, r.fileDigits, value, sizeof value);
        text += r.fileKey;
        text += ' ';
        text += value;
        text += '\n';
    }
    return text;
}

// Says on standard error that the settings were not saved, where and why.
static bool saveFailed(const std::string& where, const std::string& why)
{
    fprintf(stderr, "settings could not be saved to %s: %s\n", escapeControls(where).c_str(),
            escapeControls(why).c_str());
    return false;
}

bool saveConfig()
{
    if (g_screensaver) return true;   // a screensaver changes no settings
    std::string target = configPath();
    const bool unread = !g_unreadableConfig.empty() && g_unreadableConfig == target;
    if (!resolveLinks(&target)) return saveFailed(target, reasonText(errno));
    const FileFacts facts = fileFacts(target);
    const bool exists = facts.kind != FILE_MISSING;
    if (facts.kind == FILE_DIRECTORY) return saveFailed(target, reasonText(EISDIR));
    if (facts.kind == FILE_OTHER) return saveFailed(target, "not a regular file");
    // What the user has made read-only, or what this run never saw, stays
    // as it is, even for root, whom no permission stops.
    if (exists && facts.readOnly) return saveFailed(target, "it is read-only, so it is left as it is");
    if (exists && unread)
        return saveFailed(target, "it could not be read (no read permission), so it is left as it is");
    if (exists && facts.writeError) return saveFailed(target, reasonText(facts.writeError));

    const std::string text = configText();
    removeStaleFiles(directoryOf(target), time(nullptr), isSaveTemporary);   // what killed saves left
    bool noTemp = false;
    int err = replaceThroughTemp(target, text, kSaveTempPrefix, exists, &noTemp);
    // Only a directory that refuses new files sends the save in place: on a
    // full disk the old file must not be touched. Where there is nothing to
    // rewrite, the line names that directory, not the config it refused.
    const bool refused = noTemp && (err == EACCES || err == EPERM);
    if (refused && exists) err = rewriteInPlace(target, text);
    else if (refused)
        return saveFailed(target, "no new file may be made in " + directoryOf(target) + ": " + reasonText(err));
    if (err) return saveFailed(target, reasonText(err));
    return true;
}
