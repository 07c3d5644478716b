// system/environment.cpp -- the environment's switches (standard C: the same everywhere).
#include "system/environment.h"

#include <cstdlib>           // Required for: getenv()
#include <cstring>           // Required for: strcmp()

bool environmentSwitch(const char* name)
{
    const char* v = getenv(name);
    return v && *v && strcmp(v, "0") != 0;
}
