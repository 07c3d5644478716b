// fuzz/replay_main.cpp -- feeds a kept corpus to a fuzz target, without libFuzzer.
//
//   fuzz_NAME_replay DIR|FILE...
//
// Every regular file named, or found directly in a directory named, is
// passed once to LLVMFuzzerTestOneInput, in name order. A target that finds
// a fault aborts, so the run fails; a directory with no inputs fails too,
// so that a lost corpus is noticed. Built with the ordinary compiler, it
// replays the fuzzers' findings in every test run, sanitizers included.
#include <algorithm>         // Required for: std::sort()
#include <cstdint>           // Required for: uint8_t
#include <cstdio>            // Required for: fprintf(), fopen(), fread()
#include <string>            // Required for: the paths, the inputs
#include <vector>            // Required for: the list of inputs

#include <dirent.h>          // Required for: opendir(), readdir()
#include <sys/stat.h>        // Required for: stat()

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

// The regular files under path: path itself, or the files directly in it.
static std::vector<std::string> inputsAt(const std::string& path)
{
    std::vector<std::string> files;
    struct stat st;
    if (stat(path.c_str(), &st) != 0) return files;
    if (S_ISREG(st.st_mode)) {
        files.push_back(path);
        return files;
    }
    if (DIR* d = opendir(path.c_str())) {
        while (dirent* e = readdir(d)) {
            std::string file = path + "/" + e->d_name;
            if (e->d_name[0] != '.' && stat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode))
                files.push_back(file);
        }
        closedir(d);
    }
    std::sort(files.begin(), files.end());
    return files;
}

// The whole content of a file; false when it cannot be read.
static bool readInput(const std::string& path, std::string* data)
{
    FILE* f = fopen(path.c_str(), "rb");
    if (!f) return false;
    char buf[65536];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, f)) > 0) data->append(buf, n);
    bool ok = !ferror(f);
    fclose(f);
    return ok;
}

// Replays every input named on the command line.
int main(int argc, char** argv)
{
    FILE* report = stderr;   // a target may silence stderr for its own runs
    if (argc < 2) {
        fprintf(stderr, "usage: %s DIR|FILE...\n", argv[0]);
        return 2;
    }
    for (int i = 1; i < argc; i++) {
        std::vector<std::string> files = inputsAt(argv[i]);
        if (files.empty()) {
            fprintf(report, "%s: no inputs at %s\n", argv[0], argv[i]);
            return 1;
        }
        for (const std::string& file : files) {
            std::string data;
            if (!readInput(file, &data)) {
                fprintf(report, "%s: cannot read %s\n", argv[0], file.c_str());
                return 1;
            }
            // Named before the run, so a crash shows which input did it.
            fprintf(report, "%s\n", file.c_str());
            fflush(report);
            LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(data.data()), data.size());
        }
        fprintf(report, "%s: %zu inputs from %s\n", argv[0], files.size(), argv[i]);
    }
    return 0;
}
