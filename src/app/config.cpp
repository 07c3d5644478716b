// app/config.cpp -- where the config file lives and reading it.
//
// The file is a "key value" line a setting, its keys those of the table of
// settings (state/settings.h). Writing it back is in configsave.cpp.
#include "app/config.h"
#include "app/configfile.h"

#include <cmath>             // Required for: std::isfinite()
#include <cstdio>            // Required for: FILE, fscanf()
#include <cstring>           // Required for: strcmp(), strlen()
#include <string>            // Required for: the path

#include "render/vecmath.h"  // Required for: clampLowFirst()
#include "state/settings.h"  // Required for: kSettingRows
#include "system/files.h"    // Required for: openRegularFile()
#include "system/settingsplace.h"  // Required for: settingsFilePath()

std::string g_unreadableConfig;

const char* configPath()
{
    static std::string path;   // rebuilt at every call, however long HOME is
    path = settingsFilePath();
    if (path.empty()) path = "mirazhul.cfg";
    return path.c_str();
}

// ---------------------------------------------------------------- reading

// Opens the config for reading when it is a regular file. A file its
// permissions keep closed is remembered in g_unreadableConfig, so that the
// save leaves what it holds alone.
static FILE* openConfig(const char* path)
{
    bool refused = false;
    FILE* f = openRegularFile(path, &refused);
    g_unreadableConfig = refused ? path : "";
    return f;
}

// Applies one pair read from the file. Values are taken as they stand,
// except those the program could not live with: a value that is not finite,
// or an arm count no int can hold, is passed over like an unknown key; a row
// kept on reading (the render distance, where the world around the camera
// must still fit) is kept within its bounds.
static void applyPair(const char* key, float v)
{
    if (!std::isfinite(v)) return;
    for (const SettingRow& r : kSettingRows) {
        if (strcmp(key, r.fileKey) != 0) continue;
        if (r.whole) {
            if (v >= -2147483648.0f && v < 2147483648.0f) *r.whole = (int)v;
        } else {
            *r.value = r.keptOnRead ? clampLowFirst(v, r.lowest, r.highest) : v;
        }
        return;
    }
}

void loadConfig()
{
    FILE* f = openConfig(configPath());
    if (!f) return;
    // A word is at most 63 characters; a longer one is cut there and the
    // number is looked for right after the cut. The offsets around the word
    // tell a word with a NUL byte inside from a key that merely begins it.
    char word[64];
    float value;
    int start = 0, end = 0;
    while (fscanf(f, " %n%63s%n%f", &start, word, &end, &value) == 2) {
        if ((size_t)(end - start) == strlen(word)) applyPair(word, value);
    }
    fclose(f);
}
