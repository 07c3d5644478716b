// system/publish.h -- a file put in place without replacing anything.
//
// A picture is written under a temporary name beside its final one and then
// given its final name in one step that fails, rather than replace a file,
// when the name is taken: a reader never sees a half-written picture, and no
// picture of the user's is ever overwritten.
//
//   readCreationMask()     reads the process's umask once, on the main
//                          thread before any worker thread exists (reading
//                          it means setting it for a moment)
//   createTemporary(&path) creates a new file from the pattern in *path,
//                          whose last six characters are "XXXXXX" (replaced
//                          by letters and digits that make the name free),
//                          with the permissions 0666 less the umask; open
//                          for writing in binary. nullptr with errno set when
//                          it cannot
//   publishWithoutReplacing(tmp, path)
//                          gives the file tmp the name path; 0, or the
//                          reason (EEXIST when path is taken, which it never
//                          replaces). tmp may keep its name as well (a hard
//                          link): the caller removes tmp afterwards either
//                          way (removeFile, system/files.h). On a file system
//                          without hard links (FAT, exFAT, some FUSE and
//                          network mounts) the file is renamed, by a rename
//                          that refuses to replace where the system has one,
//                          else by a rename after checking that path is free
//                          (safe while one process writes the names)
#pragma once
#include <cstdio>            // Required for: FILE
#include <string>            // Required for: paths

void  readCreationMask();
FILE* createTemporary(std::string* path);
int   publishWithoutReplacing(const std::string& tmp, const std::string& path);
