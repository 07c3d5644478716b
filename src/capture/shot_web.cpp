// capture/shot_web.cpp -- P's screenshots in a browser: the frame, read as
// RGBA before it is shown, encoded by the browser and downloaded as
// mirazhul-YYYYMMDD-HHMMSS.png.
#include "capture/capture.h"

#include <cstdio>            // Required for: stdout
#include <ctime>             // Required for: time(), strftime()
#include <string>            // Required for: std::string

#include "capture/parts.h"
#include "overlay/status.h"  // Required for: printAboveStatus()
#include "system/browser.h"  // Required for: browserDownloadFrame()
#include "system/files.h"    // Required for: localTimeOf()

bool shotsBegin() { return true; }

// WebGL reads only RGBA bytes: the browser's side reads the frame itself.
bool shotsReadTheFrame() { return true; }

const char* shotsDirectory() { return nullptr; }

bool isShotName(const std::string& name) { return name.compare(0, 9, "mirazhul-") == 0; }

void saveShots(const unsigned char*, int width, int height, int count)
{
    char stamp[32] = "";
    time_t now = time(nullptr);
    struct tm local;
    if (localTimeOf(now, &local)) strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::string name = std::string("mirazhul-") + stamp + ".png";
    for (int i = 0; i < count; i++) {
        browserDownloadFrame(width, height, name.c_str());
        printAboveStatus(stdout, ("screenshot: " + name + " (downloaded)").c_str());
    }
}
