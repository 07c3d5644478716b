// system/files.h -- files and directories, as the program needs them.
//
// Everything the program asks of the file system that the C++ library
// cannot say itself, in the program's own terms. Paths are the system's own
// (UTF-8 bytes; on Windows they are handed on as UTF-16); reasons are the
// system's error numbers, which reasonText() turns into words.
//
//   homeDirectory()        the user's home directory ($HOME; on Windows
//                          the profile folder), or "" when the system
//                          names none
//   fileFacts(path)        what the save needs to know of the file at path
//                          (links followed): whether it is missing, a
//                          regular file, a directory or something else; for
//                          one that exists, whether it is read-only (no write
//                          permission for anyone, whoever asks) and the
//                          reason this process may not write it (0 when it
//                          may)
//   openRegularFile(path, &refused)
//                          opens path for reading, but only a regular file:
//                          directories, FIFOs and devices are never opened
//                          for their content (and a FIFO swapped in meanwhile
//                          cannot stall the start). nullptr when it cannot;
//                          *refused is set when its permissions kept it
//                          closed (on Windows also another program holding
//                          it open unshared), and cleared otherwise
//   makeDirectory(dir)     creates dir (its parent must exist); 0 when it is
//                          made or a file of that name is already there,
//                          else the reason
//   directoryWritable(dir) 0 when dir is a directory this process may add
//                          files to, else the reason (ENOTDIR for a file)
//   listDirectory(dir, &names)  the names in dir; 0, or the reason it could
//                          not be read
//   removeFile(path)       removes the file at path, if it can
//   removeEmptyDirectory(dir)  removes dir if it is an empty directory; a
//                          directory that holds anything stays
//   removeStaleFiles(dir, now, matches)
//                          removes the regular files in dir (links not
//                          followed) whose names matches accepts and whose
//                          last change is more than a minute before now
//                          (seconds since the epoch): the leftovers of
//                          writes that were killed, which no write in
//                          progress is old enough to be taken for
//   absolutePath(path)     path as a whole path: itself when it is one, else
//                          the working directory's joined to it; itself when
//                          the working directory cannot be had
//   localTimeOf(t, &tm)    the local calendar time of t; false when the
//                          system cannot tell
//   reasonText(reason)     a reason in words, for a message: strerror()'s,
//                          except where the system's own words say more (on
//                          Windows, EBUSY is a file another program has open)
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
