// app/pageargs.cpp -- a page's query string as the command line.
#include "app/pageargs.h"

#include <cstdio>            // Required for: fprintf(), printf()
#include <cstring>           // Required for: strcmp(), strcspn()
#include <string>            // Required for: the note's names

#include "state/settings.h"  // Required for: kSettingRows

// Options a page may give besides the settings', and those it cannot do.
static const char* const kPageOptions[] = {"--seed", "--autopilot", "--autopilot-bombs",
                                           "--timedemo", "--fps", "--no-overlay"};
static const char* const kNotInPage[] = {"--record", "--record-size", "--record-seconds",
                                         "--shots", "--screensaver", "--root", "--window-id",
                                         "--fullscreen", "--help", "--version"};

// An argument's name (what comes before its "=") is one of names.
template <size_t N>
static bool named(const std::string& name, const char* const (&names)[N])
{
    for (const char* n : names)
        if (name == n) return true;
    return false;
}

static bool settingOption(const std::string& name)
{
    for (const SettingRow& r : kSettingRows)
        if (name == r.option) return true;
    return false;
}

void pageArgsTake(int* argc, char** argv)
{
    std::string ignored;
    int kept = 1;
    for (int i = 1; i < *argc; i++) {
        std::string name(argv[i], strcspn(argv[i], "="));
        if (settingOption(name) || named(name, kPageOptions)) {
            argv[kept++] = argv[i];
        } else if (named(name, kNotInPage)) {
            fprintf(stderr, "%s is not offered in a browser\n", name.c_str());
        } else {
            if (!ignored.empty()) ignored += ", ";
            ignored += name.compare(0, 2, "--") == 0 ? name.substr(2) : name;
        }
    }
    *argc = kept;
    argv[kept] = nullptr;
    if (!ignored.empty()) printf("ignored page parameters: %s\n", ignored.c_str());
}
