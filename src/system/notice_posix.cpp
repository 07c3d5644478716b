// system/notice_posix.cpp -- a note on standard output.
#include "system/notice.h"

#include <cstdio>            // Required for: printf()

void showNotice(const char* text)
{
    printf("%s\n", text);
}
