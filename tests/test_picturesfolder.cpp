// The pictures folder a desktop names in ~/.config/user-dirs.dirs, looked up
// where that file is not what it should be: a FIFO, a device, or far larger
// than any the desktop writes. Each is passed over for ~/Pictures, at once.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <string>
#include <thread>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "e2e.h"
#include "scratch.h"
#include "system/files.h"

namespace {

const char kNamed[] = "XDG_PICTURES_DIR=\"$HOME/Named\"\n";   // a folder the test makes

// A home with ~/Pictures and ~/Named, HOME pointing at it and no
// XDG_CONFIG_HOME, so that ~/.config/user-dirs.dirs is the file read.
std::string makeHome()
{
    std::string home = makeTempDir();
    mkdir((home + "/.config").c_str(), 0755);
    mkdir((home + "/Pictures").c_str(), 0755);
    mkdir((home + "/Named").c_str(), 0755);
    setEnvironment("HOME", home.c_str());
    setEnvironment("XDG_CONFIG_HOME", nullptr);
    return home;
}

}  // namespace

// A FIFO in the file's place is never opened: a writer waiting on it stays
// waiting, and the lookup goes on to ~/Pictures.
TEST(PicturesFolder, AFifoAsUserDirsIsPassedOverWithoutOpeningIt)
{
    std::string home = makeHome();
    std::string fifo = home + "/.config/user-dirs.dirs";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    // The writer's open returns only once something opens the FIFO for
    // reading; it then hands over a line naming ~/Named.
    std::atomic<bool> opened(false);
    std::thread writer([&] {
        int fd = open(fifo.c_str(), O_WRONLY);
        if (fd < 0) return;
        opened = true;
        ssize_t n = write(fd, kNamed, sizeof kNamed - 1);
        (void)n;
        close(fd);
    });

    std::string found = picturesDirectory();
    EXPECT_FALSE(opened) << "the lookup opened the FIFO";
    EXPECT_EQ(found, home + "/Pictures");

    int release = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);   // lets the writer go
    writer.join();
    close(release);
}

// A file of at most 64 KiB is read; a larger one (or a link to a device
// that never ends) is ignored whole, however it begins.
TEST(PicturesFolder, AUserDirsBeyondItsBoundIsIgnored)
{
    struct Case { const char* what; size_t size; const char* device; const char* expected; } cases[] = {
        {"a real file",             0,         nullptr,        "Named"},
        {"64 KiB in all",           65536,     nullptr,        "Named"},
        {"one byte past 64 KiB",    65537,     nullptr,        "Pictures"},
        {"a megabyte",              1 << 20,   nullptr,        "Pictures"},
        {"a link to /dev/zero",     0,         "/dev/zero",    "Pictures"},
        {"a link to /dev/urandom",  0,         "/dev/urandom", "Pictures"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string home = makeHome();
        std::string file = home + "/.config/user-dirs.dirs";
        if (c.device) {
            ASSERT_EQ(symlink(c.device, file.c_str()), 0);
        } else {
            // The line comes first; empty lines fill the file to its size.
            std::string text = kNamed;
            if (c.size > text.size()) text.resize(c.size, '\n');
            writeFile(file, text);
        }
        EXPECT_EQ(picturesDirectory(), home + "/" + c.expected);
    }
}
