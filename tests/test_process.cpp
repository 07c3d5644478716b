// The process guards in a child of their own: a quit signal is recorded and
// a second one takes its default action; a signal ignored at start stays
// ignored; closed standard descriptors come back on /dev/null.
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "system/process.h"

namespace {

// Runs body in a child and returns its wait status.
int inChild(void (*body)())
{
    pid_t pid = fork();
    if (pid == 0) {
        body();
        _exit(0);
    }
    int st = 0;
    waitpid(pid, &st, 0);
    return st;
}

}  // namespace

TEST(QuitSignals, FirstIsRecordedSecondEndsTheProgram)
{
    const int signals[] = {SIGINT, SIGTERM, SIGHUP};
    for (int sig : signals) {
        SCOPED_TRACE(strsignal(sig));
        static int s;
        s = sig;
        int st = inChild([] {
            watchQuitSignals();
            if (quitSignalled()) _exit(10);    // nothing has come yet
            raise(s);
            if (!quitSignalled()) _exit(11);
            raise(SIGTERM);                    // any of the three, now as by default
            _exit(12);
        });
        ASSERT_TRUE(WIFSIGNALED(st)) << "exit " << WEXITSTATUS(st);
        EXPECT_EQ(WTERMSIG(st), SIGTERM);
    }
}

// A run stuck after a quit signal (in a GL call that never returns, say) is
// ended by the signal's default action a little later; a save under way
// then is finished first.
TEST(QuitSignals, StuckRunIsEndedByTheWatchdogAfterItsSave)
{
    static int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    int st = inChild([] {
        close(fds[0]);
        watchQuitSignals();
        saveBegins();
        raise(SIGTERM);
        sleep(3);                          // a save longer than the watchdog's wait
        if (write(fds[1], "saved", 5) != 5) _exit(13);
        saveEnds();
        for (;;) pause();                  // stuck, as in a call that never returns
    });
    close(fds[1]);
    char got[8] = {};
    EXPECT_EQ(read(fds[0], got, sizeof got), 5);
    close(fds[0]);
    EXPECT_STREQ(got, "saved");
    ASSERT_TRUE(WIFSIGNALED(st)) << "exit " << WEXITSTATUS(st);
    EXPECT_EQ(WTERMSIG(st), SIGTERM);
}

TEST(QuitSignals, SignalIgnoredAtStartStaysIgnored)
{
    int st = inChild([] {
        signal(SIGHUP, SIG_IGN);               // as nohup starts a program
        watchQuitSignals();
        raise(SIGHUP);
        _exit(quitSignalled() ? 1 : 0);
    });
    ASSERT_TRUE(WIFEXITED(st));
    EXPECT_EQ(WEXITSTATUS(st), 0);
}

TEST(QuitSignals, BrokenPipeFailsTheWriteQuietly)
{
    int st = inChild([] {
        ignoreBrokenPipe();
        int fds[2];
        if (pipe(fds) != 0) _exit(2);
        close(fds[0]);
        _exit(write(fds[1], "x", 1) == -1 && errno == EPIPE ? 0 : 1);
    });
    ASSERT_TRUE(WIFEXITED(st)) << "signal " << WTERMSIG(st);
    EXPECT_EQ(WEXITSTATUS(st), 0);
}

// Every combination of closed standard descriptors: each is open again, on
// /dev/null, and the next file opened gets a number above 2.
TEST(StandardStreams, ClosedOnesAreOpenedOnDevNull)
{
    for (int closed = 1; closed < 8; closed++) {
        SCOPED_TRACE(closed);
        static int mask;
        mask = closed;
        int st = inChild([] {
            for (int fd = 0; fd <= 2; fd++)
                if (mask & (1 << fd)) close(fd);
            openMissingStandardStreams();
            for (int fd = 0; fd <= 2; fd++) {
                char target[64] = {};
                std::string link = "/proc/self/fd/" + std::to_string(fd);
                if (readlink(link.c_str(), target, sizeof target - 1) < 0) _exit(20 + fd);
                if ((mask & (1 << fd)) && std::string(target) != "/dev/null") _exit(30 + fd);
            }
            int next = open("/dev/null", O_RDONLY);
            _exit(next > 2 ? 0 : 40);
        });
        ASSERT_TRUE(WIFEXITED(st));
        EXPECT_EQ(WEXITSTATUS(st), 0);
    }
}
