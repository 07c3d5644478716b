// system/files.h -- files and directories, as the program needs them.
//
// What the program asks of the file system beyond the C++ library, in its
// own terms. Paths are UTF-8 bytes (Windows is handed them as UTF-16);
// reasons are error numbers, which reasonText() puts into words.
//
//   homeDirectory()        the user's home ($HOME; on Windows the profile folder), or "" for none
//   picturesDirectory()    the user's pictures folder: XDG_PICTURES_DIR of user-dirs.dirs (in
//                          $XDG_CONFIG_HOME or ~/.config; read only when it is a regular file of at
//                          most 64 KiB), else ~/Pictures (on Windows the shell's Pictures folder);
//                          "" when none of them is a directory
//   fileFacts(path)        what the save needs to know of the file at path, links followed
//   openRegularFile(path, &refused)  path opened for reading when it is a regular file (a directory,
//                          FIFO or device never is); nullptr when not, with *refused set when its
//                          permissions kept it closed (on Windows also another program holding it)
//   makeDirectory(dir)     makes dir in its existing parent; 0 also when dir is there already
//   directoryWritable(dir) 0 when dir is a directory this process may add files to (ENOTDIR for a file)
//   listDirectory(dir, &names)  the names in dir; 0, or the reason it could not be read
//   removeFile(path)       removes the file at path, if it can
//   removeEmptyDirectory(dir)  removes dir if it is an empty directory; one that holds anything stays
//   removeStaleFiles(dir, now, matches)  removes the regular files in dir (links not followed) whose
//                          names matches accepts and whose last change is over a minute before now
//                          (seconds since the epoch): leftovers of killed writes, never a running one
//   absolutePath(path)     path as a whole path (the working directory's joined to a relative one;
//                          path itself when the working directory cannot be had)
//   localTimeOf(t, &tm)    the local calendar time of t; false when the system cannot tell
//   reasonText(reason)     a reason in words, strerror()'s but where the system says more (on
//                          Windows EBUSY: another program has the file open)
#pragma once
#include <cstdio>            // Required for: FILE
#include <ctime>             // Required for: time_t, struct tm
#include <functional>        // Required for: removeStaleFiles()'s test of a name
#include <string>            // Required for: paths
#include <vector>            // Required for: listDirectory()'s names

enum FileKind {
    FILE_MISSING,      // nothing of that name (or a dangling link)
    FILE_REGULAR,      // an ordinary file
    FILE_DIRECTORY,    // a directory
    FILE_OTHER         // a device, a FIFO, a socket...
};

struct FileFacts {
    FileKind kind;
    bool     readOnly;     // no write permission bit at all
    int      writeError;   // why this process may not write it, 0 when it may
};

std::string homeDirectory();
std::string picturesDirectory();
FileFacts   fileFacts(const std::string& path);
FILE*       openRegularFile(const char* path, bool* refused);
int         makeDirectory(const char* dir);
int         directoryWritable(const char* dir);
int         listDirectory(const char* dir, std::vector<std::string>* names);
void        removeFile(const std::string& path);
void        removeEmptyDirectory(const char* dir);
void        removeStaleFiles(const std::string& dir, time_t now,
                             const std::function<bool(const std::string& name)>& matches);
std::string absolutePath(const std::string& path);
bool        localTimeOf(time_t t, struct tm* local);
std::string reasonText(int reason);
