// Inside xscreensaver, as a person who chose this hack meets it: Debian's
// xscreensaver runs under the test's X server with a configuration that
// selects the program (a GL hack with --root, as the manual page says);
// `xscreensaver-command -activate` blanks the screen and the desert shows on
// it within seconds; `-deactivate` ends the program.
//
// xscreensaver launches no hack as root, so as root the daemon, the
// program and its home run as the user nobody.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>
#include <csignal>
#include <cstdlib>
#include <unistd.h>
#include <X11/Xlib.h>

#include "e2e.h"
#include "pictures.h"
#include "xserver.h"

namespace {

// Runs a command as the user who owns the screensaver, in its home.
std::string asSaverUser(const std::string& home, const std::string& command)
{
    std::string user = geteuid() == 0 ? "setpriv --reuid=nobody --regid=nogroup --clear-groups " : "";
    return "cd " + home + " && HOME=" + home + " " + user + command;
}

// What the whole screen shows now.
Image grabScreen(const std::string& dir)
{
    shell("import -window root -depth 8 " + dir + "/screen.png 2>/dev/null");
    return readImageFile(dir + "/screen.png");
}

// The program's processes still running: its path, copied into the home,
// names only them.
int programsRunning(const std::string& binary)
{
    std::string out;
    shellStatus("pgrep -c -f -x '" + binary + " --root'", &out);
    return atoi(out.c_str());
}

// Starts the daemon in a fresh home holding the program itself (readable by
// the user wherever the build lies), a settings file of `config`, and
// xscreensaver's configuration choosing the program. Empty, with *why set,
// when it cannot run here; the daemon's pid in *pid once it answers.
std::string startDaemon(const std::string& config, std::string* pid, std::string* why)
{
    std::string out;
    if (shellStatus("command -v xscreensaver xscreensaver-command", &out) != 0) {
        *why = "xscreensaver is not installed (scripts/deps.sh test installs it)";
        return "";
    }
    std::string home = makeTempDir();
    std::string binary = home + "/mirazhul";
    shell("cp " + programBinary() + " " + binary);
    writeFile(home + "/.mirazhul.cfg", config);
    writeFile(home + "/.xscreensaver",
              "timeout: 0:30:00\nmode: one\nselected: 0\nlock: False\nfade: False\n"
              "unfade: False\nsplash: False\ndpmsEnabled: False\n"
              "programs: GL: " + binary + " --root \\n\n");
    if (geteuid() == 0) shell("chmod 755 " + home + "; chown -R nobody:nogroup " + home);
    // Where the file system's root or the libraries are closed to other
    // users (a root directory made private), nobody can start any program.
    if (geteuid() == 0 && shellStatus(asSaverUser(home, "true"), &out) != 0) {
        *why = "the user nobody cannot run programs here (" + out + ")";
        return "";
    }
    *pid = shell(asSaverUser(home, "xscreensaver -no-splash >" + home +
                             "/daemon.log 2>&1 & echo $!"));
    // The daemon answers once it is up.
    for (int i = 0; i < 100; i++) {
        if (shellStatus(asSaverUser(home, "xscreensaver-command -time >/dev/null 2>&1"), &out) == 0)
            return home;
        shell("sleep 0.1");
    }
    *why = "the daemon did not answer: " + readFile(home + "/daemon.log");
    return "";
}

// Tells the daemon in home to do `what` (activate, deactivate, exit).
void tellDaemon(const std::string& home, const std::string& what)
{
    shell(asSaverUser(home, "xscreensaver-command -" + what + " >/dev/null 2>&1"));
}

}  // namespace

TEST(XScreensaver, ActivateShowsTheDesertDeactivateEndsIt)
{
    startXServer(960, 540);
    std::string pid, why;
    std::string home = startDaemon("cactusFreq 0\nmountainMinH 0\nmountainMaxH 0\n", &pid, &why);
    if (home.empty() && why.rfind("the daemon", 0) != 0) GTEST_SKIP() << why;
    ASSERT_FALSE(home.empty()) << why;
    std::string binary = home + "/mirazhul";
    EXPECT_FALSE(groundInView(grabScreen(home))) << "no desert before it blanks";

    tellDaemon(home, "activate");
    Image screen;
    bool shown = false;
    for (int i = 0; i < 60 && !shown; i++) {
        screen = grabScreen(home);
        shown = groundInView(screen);
        if (!shown) shell("sleep 0.5");
    }
    EXPECT_TRUE(shown) << readFile(home + "/daemon.log");
    EXPECT_EQ(programsRunning(binary), 1);

    tellDaemon(home, "deactivate");
    int left = 1;
    for (int i = 0; i < 100 && left > 0; i++) {
        left = programsRunning(binary);
        if (left > 0) shell("sleep 0.1");
    }
    EXPECT_EQ(left, 0) << "the program is gone";
    EXPECT_EQ(readFile(home + "/.mirazhul.cfg"), "cactusFreq 0\nmountainMinH 0\nmountainMaxH 0\n");

    tellDaemon(home, "exit");
    shell("sleep 0.5; kill " + pid + " 2>/dev/null");
}

// Quick activate and deactivate cycles (a second on, a third of a second
// off) at the farthest view of the densest field, whose first build alone
// takes seconds: each deactivate's SIGTERM ends the copy it stops within a
// moment (the largest array being had, then freed), so no more than two
// copies (the one ending, the next starting) are ever alive together, and
// none is once the last deactivate has settled.
TEST(XScreensaver, QuickCyclesAtTheFarthestViewLeaveNoCopiesBehind)
{
    startXServer(960, 540);
    std::string pid, why;
    std::string home = startDaemon(
        "cactusFreq 1\ncactusSizeVar 0\ncactusMinSize 30\ncactusMaxSize 30\nmaxArms 12\n"
        "viewRadius 960\n", &pid, &why);
    if (home.empty() && why.rfind("the daemon", 0) != 0) GTEST_SKIP() << why;
    ASSERT_FALSE(home.empty()) << why;
    std::string binary = home + "/mirazhul";
    int most = 0;
    for (int cycle = 0; cycle < 30; cycle++) {
        tellDaemon(home, "activate");
        shell("sleep 1.0");
        most = std::max(most, programsRunning(binary));
        tellDaemon(home, "deactivate");
        most = std::max(most, programsRunning(binary));
        shell("sleep 0.3");
        most = std::max(most, programsRunning(binary));
    }
    int left = programsRunning(binary);
    for (int i = 0; i < 300 && left > 0; i++) {   // a guard against a hang only
        shell("sleep 0.1");
        left = programsRunning(binary);
    }
    EXPECT_LE(most, 2) << readFile(home + "/daemon.log");
    EXPECT_EQ(left, 0) << "every copy has ended";
    tellDaemon(home, "exit");
    shell("sleep 0.5; kill " + pid + " 2>/dev/null");
}

// A home over flat, empty ground, and a bare window on the display, as a
// host makes one: no children, nothing drawn in it.
static std::string flatGroundHome()
{
    std::string home = makeTempDir();
    writeFile(home + "/.mirazhul.cfg", "cactusFreq 0\nmountainMinH 0\nmountainMaxH 0\n");
    return home;
}

static Window bareWindow(Display* display, int width, int height)
{
    Window w = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, width, height, 0, 0, 0);
    XMapWindow(display, w);
    XSync(display, False);
    return w;
}

// --window-id draws into any window it is given and follows its size; a
// window that is not there ends the run at once with the reason.
TEST(XScreensaver, WindowIdDrawsInThatWindowAtItsSize)
{
    startXServer(960, 540);
    std::string home = flatGroundHome();
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    Window host = bareWindow(display, 700, 400);

    Program p = launchProgram({"--window-id=" + std::to_string(host)}, home);
    p.window = host;
    Image img;
    EXPECT_TRUE(waitForImage(p, groundInView, 60, &img));
    EXPECT_EQ(img.w, 700);
    XResizeWindow(display, host, 900, 500);
    XSync(display, False);
    EXPECT_TRUE(waitForImage(
        p, [](const Image& i) { return i.w == 900 && i.h == 500 && groundInView(i); }, 60, &img))
        << "the ground fills the window at its new size";

    kill(p.pid, SIGTERM);
    EXPECT_EQ(waitForExit(p, 30), 0) << "SIGTERM ends it as the host does";
    XDestroyWindow(display, host);
    XCloseDisplay(display);

    std::string out, err;
    EXPECT_EQ(runProgram({"--window-id=0x3ffffff"}, &out, &err, home,
                         {"DISPLAY=" + std::string(getenv("DISPLAY"))}), 1);
    EXPECT_EQ(err, "mirazhul: no window 0x3ffffff to draw in\n");
}

// A window that takes input alone has nothing to draw on: --window-id of one
// is refused with the reason, status 1, as a window that is not there is.
TEST(XScreensaver, WindowIdOfAnInputOnlyWindowIsRefused)
{
    startXServer(960, 540);
    std::string home = makeTempDir();
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    Window input = XCreateWindow(display, DefaultRootWindow(display), 0, 0, 700, 400, 0, 0, InputOnly,
                                 CopyFromParent, 0, nullptr);
    XMapWindow(display, input);
    XSync(display, False);
    char id[32];
    snprintf(id, sizeof id, "0x%lx", input);

    std::string out, err;
    EXPECT_EQ(runProgram({"--window-id=" + std::string(id)}, &out, &err, home,
                         {"DISPLAY=" + std::string(getenv("DISPLAY"))}), 1);
    EXPECT_EQ(err, "mirazhul: window " + std::string(id) + " takes input only: nothing can be drawn in it\n");
    XDestroyWindow(display, input);
    XCloseDisplay(display);
}

// xscreensaver's settings dialog previews a hack by starting it with the id
// of its preview window as an argument of its own, after --root, and in
// XSCREENSAVER_WINDOW too: that very argument vector draws the desert into
// a bare window, and so does the one-dash form with -fps.
TEST(XScreensaver, TheSettingsDialogsArgumentsDrawInItsPreview)
{
    startXServer(960, 540);
    std::string home = flatGroundHome();
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    Window preview = bareWindow(display, 640, 360);
    char hex[32];
    snprintf(hex, sizeof hex, "0x%lX", (unsigned long)preview);

    const std::vector<std::string> vectors[] = {
        {"--root", "--window-id", hex},
        {"-root", "-window-id", std::to_string(preview), "-fps"},
    };
    for (const std::vector<std::string>& args : vectors) {
        SCOPED_TRACE(args[1] + " " + args[2]);
        Program p = launchProgram(args, home, true, {"XSCREENSAVER_WINDOW=" + std::string(hex)});
        p.window = preview;
        Image img;
        EXPECT_TRUE(waitForImage(
            p, [](const Image& i) { return i.w == 640 && i.h == 360 && groundInView(i); }, 60, &img))
            << programErrors(p);
        kill(p.pid, SIGTERM);
        EXPECT_EQ(waitForExit(p, 30), 0);
    }
    XDestroyWindow(display, preview);
    XCloseDisplay(display);
}
