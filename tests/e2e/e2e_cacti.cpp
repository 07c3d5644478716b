// The cacti as a person sees them: green wire frames on the ground at the
// default hue, gone at frequency 0, back when 6 raises it, recoloured when
// 0 turns the hue, and the changed values saved at exit.
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

#include "e2e.h"

namespace {

// Pixels clearly in the default cactus hue (0.33, a yellowish green): the
// ground's hues are red to orange, the sky near black.
int greenPixels(const Image& img)
{
    int n = 0;
    for (int y = 0; y < img.h; y++)
        for (int x = 0; x < img.w; x++) {
            const unsigned char* p = img.at(x, y);
            n += p[1] > 70 && p[1] > 1.6 * p[0] && p[1] > 1.6 * p[2];
        }
    return n;
}

// Pixels clearly blue, the cactus hue after thirty presses of 0 (0.63).
int bluePixels(const Image& img)
{
    int n = 0;
    for (int y = 0; y < img.h; y++)
        for (int x = 0; x < img.w; x++) {
            const unsigned char* p = img.at(x, y);
            n += p[2] > 70 && p[2] > 1.5 * p[0] && p[2] > 1.3 * p[1];
        }
    return n;
}

// Pixels that are not sky: the ground has been drawn.
int litPixels(const Image& img)
{
    int n = 0;
    for (int y = 0; y < img.h; y++)
        for (int x = 0; x < img.w; x++) {
            const unsigned char* p = img.at(x, y);
            n += p[0] + p[1] + p[2] > 90;
        }
    return n;
}

const int kSeen = 200;  // pixels that make a cactus field plainly visible

bool showsGreenCacti(const Image& img) { return greenPixels(img) > kSeen; }
bool showsBlueCacti(const Image& img) { return bluePixels(img) > kSeen && greenPixels(img) < 20; }
bool showsGroundOnly(const Image& img) { return litPixels(img) > 5000 && greenPixels(img) < 20; }

// Waits until the latest status line (after the last carriage return) holds text.
bool waitForStatus(const Program& p, const std::string& text, double timeout)
{
    for (double waited = 0; waited < timeout; waited += 0.1) {
        std::string out = programOutput(p);
        size_t cr = out.rfind('\r');
        if (cr != std::string::npos && out.find(text, cr) != std::string::npos) return true;
        usleep(100000);
    }
    return false;
}

void pressTimes(const Program& p, const std::string& key, int times)
{
    for (int i = 0; i < times; i++) pressKey(p, key);
}

// At the default settings the cacti show in their hue.
TEST(CactiOnScreen, DefaultFieldShowsGreenCacti)
{
    Program p = launchProgram({});
    ASSERT_TRUE(waitForWindow(p, 60)) << programErrors(p);
    Image img;
    bool seen = waitForImage(p, showsGreenCacti, 90, &img);
    printf("green pixels %d, lit %d\n", greenPixels(img), litPixels(img));
    EXPECT_TRUE(seen);
    pressKey(p, "Escape");
    EXPECT_EQ(waitForExit(p, 30), 0);
}

// Frequency 0 from the config file shows bare ground; 6 brings cacti in;
// thirty presses of 0 turn them blue; 5 pressed down to 0 clears them again.
// The last values are written back at exit.
TEST(CactiOnScreen, FrequencyAndHueKeysChangeTheFieldLive)
{
    std::string home = makeTempDir();
    writeFile(home + "/.mirazhul.cfg", "cactusFreq 0\n");
    Program p = launchProgram({}, home);
    ASSERT_TRUE(waitForWindow(p, 60)) << programErrors(p);
    Image img;
    EXPECT_TRUE(waitForImage(p, showsGroundOnly, 90, &img))
        << "green " << greenPixels(img) << ", lit " << litPixels(img);

    focusWindow(p);
    pressTimes(p, "6", 10);
    EXPECT_TRUE(waitForStatus(p, "cactusFreq=0.20", 30)) << programOutput(p);
    EXPECT_TRUE(waitForImage(p, showsGreenCacti, 90, &img)) << "green " << greenPixels(img);

    pressTimes(p, "0", 30);
    EXPECT_TRUE(waitForStatus(p, "cactusHue=0.630", 30)) << programOutput(p);
    EXPECT_TRUE(waitForImage(p, showsBlueCacti, 90, &img))
        << "blue " << bluePixels(img) << ", green " << greenPixels(img);

    pressTimes(p, "5", 12);
    EXPECT_TRUE(waitForStatus(p, "cactusFreq=0.00", 30)) << programOutput(p);
    EXPECT_TRUE(waitForImage(p, [](const Image& i) { return bluePixels(i) < 20 && litPixels(i) > 5000; },
                             90, &img))
        << "blue " << bluePixels(img);

    pressKey(p, "Escape");
    EXPECT_EQ(waitForExit(p, 30), 0);
    std::string saved = readFile(home + "/.mirazhul.cfg");
    EXPECT_NE(saved.find("cactusFreq 0.00000"), std::string::npos) << saved;
    EXPECT_NE(saved.find("cactusHue 0.63000"), std::string::npos) << saved;
}

}  // namespace
