// system/publish_web.cpp -- in a browser pictures leave as downloads
// (system/browser.h), never as files: nothing is published here.
#include "system/publish.h"

#include <cerrno>            // Required for: ENOTSUP, errno

void readCreationMask() {}

FILE* createTemporary(std::string*)
{
    errno = ENOTSUP;
    return nullptr;
}

int publishWithoutReplacing(const std::string&, const std::string&) { return ENOTSUP; }
