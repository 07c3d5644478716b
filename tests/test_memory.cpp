// The memory the process may use: control-group limits found up the tree
// of a fixture hierarchy, and resource limits seen by a child that sets them.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "e2e.h"             // Required for: makeTempDir(), writeFile()
#include "render/batch.h"
#include "system/memory.h"

namespace {

void makeDirs(const std::string& base, const std::string& rel)
{
    std::string at = base;
    size_t from = 1;
    while (from <= rel.size()) {
        size_t to = rel.find('/', from);
        if (to == std::string::npos) to = rel.size();
        at += "/" + rel.substr(from, to - from);
        mkdir(at.c_str(), 0755);
        from = to + 1;
    }
}

}  // namespace

TEST(CgroupLimit, SmallestLimitFromTheGroupUpToTheMountRoot)
{
    // A v2 tree /a/b/c and a v1 memory tree /x/y under their own mount points.
    std::string v2 = makeTempDir(), v1 = makeTempDir();
    makeDirs(v2, "/a/b/c");
    makeDirs(v1, "/x/y");
    const std::string mountinfo =
        "42 32 0:39 / " + v2 + " rw,relatime - cgroup2 cgroup2 rw\n"
        "36 32 0:33 / " + v1 + " rw,relatime shared:9 - cgroup cgroup rw,memory\n"
        "37 32 0:34 / /nonexistent rw,relatime - cgroup cgroup rw,cpu\n"
        "23 1 8:1 / / rw - ext4 /dev/sda1 rw\n";
    const std::string self = "4:memory:/x/y\n2:cpu:/\n0::/a/b/c\n";

    struct Case { const char* name; const char* c; const char* b; const char* a; const char* y;
                  size_t limit; };
    const Case cases[] = {
        {"none anywhere",          "max\n",  "max\n",  nullptr,  nullptr,              SIZE_MAX},
        {"the group's own",        "4096\n", "max\n",  "max\n",  nullptr,              4096},
        {"a parent's is smaller",  "max\n",  "8192\n", "16384\n", nullptr,             8192},
        {"v1 limit smaller",       "max\n",  nullptr,  "1000000\n", "65536\n",         65536},
        {"v1 'no limit' value",    "max\n",  nullptr,  nullptr, "9223372036854771712\n", SIZE_MAX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::pair<std::string, const char*> files[] = {
            {v2 + "/a/b/c/memory.max", c.c}, {v2 + "/a/b/memory.max", c.b},
            {v2 + "/a/memory.max", c.a}, {v1 + "/x/y/memory.limit_in_bytes", c.y}};
        for (const auto& f : files) {
            if (f.second) writeFile(f.first, f.second);
            else unlink(f.first.c_str());
        }
        EXPECT_EQ(cgroupMemoryLimit(mountinfo, self), c.limit);
    }
}

// A mount that shows the hierarchy from a group down (a container without
// its own cgroup namespace): the process's path is taken below that root.
TEST(CgroupLimit, MountRootIsStrippedFromTheGroupPath)
{
    std::string v2 = makeTempDir();
    makeDirs(v2, "/inner");
    writeFile(v2 + "/inner/memory.max", "123456789\n");
    writeFile(v2 + "/memory.max", "max\n");
    const std::string mountinfo = "42 32 0:39 /docker/abc " + v2 + " rw - cgroup2 cgroup2 rw\n";
    EXPECT_EQ(cgroupMemoryLimit(mountinfo, "0::/docker/abc/inner\n"), 123456789u);
    EXPECT_EQ(cgroupMemoryLimit(mountinfo, "0::/docker/abc\n"), SIZE_MAX);
    EXPECT_EQ(cgroupMemoryLimit("", "0::/\n"), SIZE_MAX);
    EXPECT_EQ(cgroupMemoryLimit(mountinfo, ""), SIZE_MAX);
}

// Under a soft address-space or data limit below physical memory, that limit
// is the process's, and the batches take an eighth of it each.
TEST(ProcessLimit, ResourceLimitsCount)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer's shadow memory alone is more address space than any "
                    "limit this test sets";
#endif
    const int resources[] = {RLIMIT_AS, RLIMIT_DATA};
    for (int resource : resources) {
        SCOPED_TRACE(resource == RLIMIT_AS ? "RLIMIT_AS" : "RLIMIT_DATA");
        static int r;
        r = resource;
        pid_t pid = fork();
        if (pid == 0) {
            const rlim_t want = (rlim_t)3 << 30;   // 3 GiB, room for the test itself
            struct rlimit rl;
            getrlimit(r, &rl);
            rl.rlim_cur = want;
            if (setrlimit(r, &rl) != 0) _exit(2);
            size_t got = processMemoryLimit();
            long phys = sysconf(_SC_PHYS_PAGES) * sysconf(_SC_PAGE_SIZE);
            if (!(got == (size_t)want || (phys > 0 && got <= (size_t)phys && got < want))) _exit(1);
            if (got == (size_t)want && !addressSpaceLimited()) _exit(4);
            batchSetBudgetFromMachine();   // each batch an eighth of it
            _exit(g_batchBudget == got / 8 ? 0 : 3);
        }
        int st = 0;
        waitpid(pid, &st, 0);
        ASSERT_TRUE(WIFEXITED(st));
        EXPECT_EQ(WEXITSTATUS(st), 0);
    }
}
