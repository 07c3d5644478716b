// Inside xscreensaver, as a person who chose this hack meets it: Debian's
// xscreensaver runs under the test's X server with a configuration that
// selects the program (a GL hack with --root, as the manual page says);
// `xscreensaver-command -activate` blanks the screen and the desert shows on
// it within seconds; `-deactivate` ends the program.
//
// xscreensaver launches no hack as root, so as root the daemon, the
// program and its home run as the user nobody.
#include <gtest/gtest.h>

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

}  // namespace

TEST(XScreensaver, ActivateShowsTheDesertDeactivateEndsIt)
{
    startXServer(960, 540);
    std::string out;
    ASSERT_EQ(shellStatus("command -v xscreensaver xscreensaver-command", &out), 0)
        << "xscreensaver is not installed (scripts/deps.sh test installs it)";

    // The home: the program itself (readable by the user wherever the build
    // lies), a settings file, and xscreensaver's configuration choosing it.
    std::string home = makeTempDir();
    std::string binary = home + "/mirazhul";
    shell("cp " + programBinary() + " " + binary);
    writeFile(home + "/.mirazhul.cfg", "cactusFreq 0\nmountainMinH 0\nmountainMaxH 0\n");
    writeFile(home + "/.xscreensaver",
              "timeout: 0:30:00\nmode: one\nselected: 0\nlock: False\nfade: False\n"
              "unfade: False\nsplash: False\ndpmsEnabled: False\n"
              "programs: GL: " + binary + " --root \\n\n");
    if (geteuid() == 0) shell("chmod 755 " + home + "; chown -R nobody:nogroup " + home);
    // Where the file system's root or the libraries are closed to other
    // users (a root directory made private), nobody can start any program.
    if (geteuid() == 0 && shellStatus(asSaverUser(home, "true"), &out) != 0)
        GTEST_SKIP() << "the user nobody cannot run programs here (" << out << ")";

    std::string pid = shell(asSaverUser(home, "xscreensaver -no-splash >" + home +
                                        "/daemon.log 2>&1 & echo $!"));
    ASSERT_FALSE(pid.empty());
    // The daemon answers once it is up.
    bool up = false;
    for (int i = 0; i < 100 && !up; i++) {
        up = shellStatus(asSaverUser(home, "xscreensaver-command -time >/dev/null 2>&1"), &out) == 0;
        if (!up) shell("sleep 0.1");
    }
    ASSERT_TRUE(up) << readFile(home + "/daemon.log");
    EXPECT_FALSE(groundInView(grabScreen(home))) << "no desert before it blanks";

    shell(asSaverUser(home, "xscreensaver-command -activate >/dev/null 2>&1"));
    Image screen;
    bool shown = false;
    for (int i = 0; i < 60 && !shown; i++) {
        screen = grabScreen(home);
        shown = groundInView(screen);
        if (!shown) shell("sleep 0.5");
    }
    EXPECT_TRUE(shown) << readFile(home + "/daemon.log");
    EXPECT_EQ(programsRunning(binary), 1);

    shell(asSaverUser(home, "xscreensaver-command -deactivate >/dev/null 2>&1"));
    int left = 1;
    for (int i = 0; i < 100 && left > 0; i++) {
        left = programsRunning(binary);
        if (left > 0) shell("sleep 0.1");
    }
    EXPECT_EQ(left, 0) << "the program is gone";
    EXPECT_EQ(readFile(home + "/.mirazhul.cfg"), "cactusFreq 0\nmountainMinH 0\nmountainMaxH 0\n");

    shell(asSaverUser(home, "xscreensaver-command -exit >/dev/null 2>&1"));
    shell("sleep 0.5; kill " + pid + " 2>/dev/null");
}

// --window-id draws into any window it is given and follows its size; a
// window that is not there ends the run at once with the reason.
TEST(XScreensaver, WindowIdDrawsInThatWindowAtItsSize)
{
    startXServer(960, 540);
    std::string home = makeTempDir();
    writeFile(home + "/.mirazhul.cfg", "cactusFreq 0\nmountainMinH 0\nmountainMaxH 0\n");
    // A bare window, as a host makes one: no children, nothing drawn in it.
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    Window host = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 700, 400, 0, 0, 0);
    XMapWindow(display, host);
    XSync(display, False);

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
    std::string home = makeTempDir();
    writeFile(home + "/.mirazhul.cfg", "cactusFreq 0\nmountainMinH 0\nmountainMaxH 0\n");
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    Window preview = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 640, 360, 0, 0, 0);
    XMapWindow(display, preview);
    XSync(display, False);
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
