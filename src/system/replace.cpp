// system/replace.cpp -- what every system's save shares: the name of its
// temporary files, and clearing the ones that killed saves left behind.
#include "system/replace.h"
#include "system/files.h"    // Required for: removeStaleFiles()

#include <cstring>           // Required for: strncmp(), strlen()

const char kTempPrefix[] = ".mirazhul.cfg.";

// Whether name is one that replaceThroughTemp made from the temporary prefix.
static bool isTempName(const char* name)
{
    const size_t prefix = strlen(kTempPrefix);
    if (strncmp(name, kTempPrefix, prefix) != 0 || strlen(name) != prefix + kTempRandomChars) return false;
    for (const char* c = name + prefix; *c; c++) {
        bool alnum = (*c >= 'a' && *c <= 'z') || (*c >= 'A' && *c <= 'Z') || (*c >= '0' && *c <= '9');
        if (!alnum) return false;
    }
    return true;
}

void removeStaleTemps(const std::string& dir, time_t now)
{
    removeStaleFiles(dir, now, [](const std::string& name) { return isTempName(name.c_str()); });
}
