// capture/shot.cpp -- P's screenshots: mirazhul-YYYYMMDD-HHMMSS.png.
#include "capture/capture.h"

#include <cstdio>            // Required for: snprintf(), stderr, stdout
#include <ctime>             // Required for: time(), strftime()
#include <string>            // Required for: std::string

#include "capture/parts.h"
#include "capture/png.h"
#include "capture/pngfile.h"
#include "overlay/status.h"  // Required for: printAboveStatus()
#include "system/files.h"    // Required for: localTimeOf()

// Names tried within one second before giving up: "-2" up to "-999".
static const int kShotAlternates = 998;

// One screenshot of the frame, reported on the console either way.
static void saveShot(const unsigned char* pixels, int width, int height)
{
    char stamp[32] = "";
    time_t now = time(nullptr);
    struct tm local;
    if (localTimeOf(now, &local)) strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    char name[64];
    snprintf(name, sizeof name, "mirazhul-%s.png", stamp);

    std::string path;
    char why[256] = "";
    char line[1024];
    if (pngSaveNew(g_shotsDir, name, kShotAlternates, pixels, width, height, kPngUsualLevel, &path,
                   why, sizeof why)) {
        snprintf(line, sizeof line, "screenshot: %s", path.c_str());
        printAboveStatus(stdout, line);
    } else {
        snprintf(line, sizeof line, "screenshot could not be saved in %s: %s",
                 g_shotsDir ? g_shotsDir : ".", why);
        printAboveStatus(stderr, line);
    }
}

void saveShots(const unsigned char* pixels, int width, int height, int count)
{
    for (int i = 0; i < count; i++) saveShot(pixels, width, height);
}
