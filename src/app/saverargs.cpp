// app/saverargs.cpp -- /s, /p HWND and /c as the program's own options.
#include "app/saverargs.h"

#include <cctype>            // Required for: tolower()
#include <cstring>           // Required for: strlen(), strncmp()
#include <vector>            // Required for: the new argument list

#include "app/config.h"         // Required for: configPath()
#include "system/process.h"     // Required for: keepStartFailuresQuiet()

// The program was started under a name ending in ".scr".
static bool namedScr(const char* name)
{
    size_t n = name ? strlen(name) : 0;
    if (n < 4) return false;
    const char* end = name + n - 4;
    return end[0] == '.' && tolower((unsigned char)end[1]) == 's' && tolower((unsigned char)end[2]) == 'c' &&
           tolower((unsigned char)end[3]) == 'r';
}

// The request letter of /x, -x, /x:... or -x:... (lower case), with
// what follows the colon in *joined; 0 for any other argument.
static char requestOf(const char* arg, const char** joined)
{
    if ((arg[0] != '/' && arg[0] != '-') || arg[1] == '\0') return 0;
    if (arg[2] != '\0' && arg[2] != ':') return 0;
    *joined = arg[2] == ':' ? arg + 3 : nullptr;
    return (char)tolower((unsigned char)arg[1]);
}

bool takeSaverArgs(int* argc, char*** argv)
{
    static std::vector<std::string> texts;   // the new arguments, alive for the run
    static std::vector<char*> args;
    if (*argc < 1 || !namedScr((*argv)[0])) return false;
    if (*argc == 1) return true;
    const char* joined = nullptr;
    char request = requestOf((*argv)[1], &joined);
    if (request == 'c') return true;
    if (request != 's' && request != 'p') return false;

    int rest = 2;   // the first argument left as it is
    texts.assign(1, (*argv)[0]);
    if (request == 's') {
        texts.push_back("--screensaver");
    } else {
        const char* handle = joined;
        if (!handle && *argc > 2) handle = (*argv)[rest++];
        texts.push_back(std::string("--window-id=") + (handle ? handle : ""));
    }
    for (int i = rest; i < *argc; i++) texts.push_back((*argv)[i]);
    args.clear();
    for (std::string& t : texts) args.push_back(&t[0]);
    args.push_back(nullptr);
    *argc = (int)texts.size();
    *argv = args.data();
    keepStartFailuresQuiet();
    return false;
}

std::string saverOptionsNote()
{
    return std::string("The mirazhul screensaver flies over the world of mirazhul's own settings.\n\n"
                       "To change them, start mirazhul, set the render distance with [ and ] and the "
                       "cactus density with 5 and 6 (F1 shows every key), and leave with Escape: the "
                       "settings are saved in\n") +
           configPath() + "\n\nand the screensaver follows them from its next start. It drops no bombs.";
}
