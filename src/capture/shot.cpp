// capture/shot.cpp -- P's screenshots: mirazhul-YYYYMMDD-HHMMSS.png, in the
// --shots directory or the user's pictures folder.
#include "capture/capture.h"

#include <cstdio>            // Required for: snprintf(), fprintf(), stderr, stdout
#include <cstring>           // Required for: strerror()
#include <ctime>             // Required for: time(), strftime()
#include <string>            // Required for: std::string

#include "capture/parts.h"
#include "capture/png.h"
#include "capture/pngfile.h"
#include "overlay/oneline.h" // Required for: escapeControls()
#include "overlay/status.h"  // Required for: printAboveStatus()
#include "system/files.h"    // Required for: localTimeOf(), directoryWritable(), absolutePath(), picturesDirectory()

// Names tried within one second before giving up: "-2" up to "-999".
static const int kShotAlternates = 998;

static std::string shPictures;   // the pictures folder found at start; "" for none

bool shotsBegin()
{
    if (g_shotsDir) {
        if (int err = directoryWritable(g_shotsDir)) {
            fprintf(stderr, "cannot save screenshots in %s: %s\n", escapeControls(g_shotsDir).c_str(),
                    strerror(err));
            return false;
        }
    } else {
        shPictures = picturesDirectory();
    }
    removeStalePictureTemps(shotsDirectory(), isShotName);
    return true;
}

bool shotsReadTheFrame() { return false; }

const char* shotsDirectory()
{
    if (g_shotsDir) return g_shotsDir;
    return shPictures.empty() ? nullptr : shPictures.c_str();
}

// "mirazhul-YYYYMMDD-HHMMSS.png", or "mirazhul-.png" when the local time
// could not be had.
bool isShotName(const std::string& name)
{
    static const char kForm[] = "mirazhul-dddddddd-dddddd.png";
    if (name == "mirazhul-.png") return true;
    if (name.size() != sizeof kForm - 1) return false;
    for (size_t i = 0; i < name.size(); i++) {
        bool digit = name[i] >= '0' && name[i] <= '9';
        if (kForm[i] == 'd' ? !digit : name[i] != kForm[i]) return false;
    }
    return true;
}

// One screenshot of the frame, reported on the console either way.
static void saveShot(const unsigned char* pixels, int width, int height)
{
    char stamp[32] = "";
    time_t now = time(nullptr);
    struct tm local;
    if (localTimeOf(now, &local)) strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::string name = std::string("mirazhul-") + stamp + ".png";

    const char* dir = shotsDirectory();
    std::string path, why;
    if (pngSaveNew(dir, name.c_str(), kShotAlternates, pixels, width, height, kPngUsualLevel, &path,
                   &why)) {
        // The whole path, also for a shot in the working directory: a line
        // with a bare name would not say where that is.
        printAboveStatus(stdout, ("screenshot: " + escapeControls(absolutePath(path))).c_str());
    } else {
        std::string line = "screenshot could not be saved in " + escapeControls(dir ? dir : ".") +
                           ": " + escapeControls(why);
        printAboveStatus(stderr, line.c_str());
    }
}

void saveShots(const unsigned char* pixels, int width, int height, int count)
{
    for (int i = 0; i < count; i++) saveShot(pixels, width, height);
}
