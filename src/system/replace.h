// system/replace.h -- rewriting a small text file so that it is never lost.
//
// The settings file is rewritten whole at exit, so that whatever happens
// meanwhile (a kill, a crash, a full disk, a power cut) the file on disk
// holds its old text or its new one, never a mixture and never nothing. The
// caller names the temporary files (a prefix of its own, then
// kTempRandomChars letters or digits) and clears those that killed saves left
// (removeStaleFiles, system/files.h). Failures are errno values; 0 is success.
//
//   resolveLinks(&path)    follows symbolic links to the file they finally name (a dangling link names
//                          the file to create); false with errno, ELOOP after 40 hops; Windows keeps path
//   directoryOf(path)      the directory part of path: "." for a bare name, "/" for a file in the root
//   replaceThroughTemp(target, text, tempPrefix, replacing, &noTemp)  writes text to a new file beside
//                          target, syncs it and renames it over target; when replacing, the new file takes
//                          target's permission bits and, where the process may, its owner and group;
//                          *noTemp is set when that file could not be made (then nothing has changed)
//   rewriteInPlace(target, text)  for a file whose directory takes no new files: one write of text at
//                          offset 0, padded with blanks to the old length, then a sync; another process's
//                          lease on the file is waited out for up to five seconds
#pragma once
#include <string>           // Required for: paths and the file's text

const int kTempRandomChars = 6;   // the letters or digits after a temporary's prefix

bool        resolveLinks(std::string* path);
std::string directoryOf(const std::string& path);
int         replaceThroughTemp(const std::string& target, const std::string& text, const char* tempPrefix,
                               bool replacing, bool* noTemp);
int         rewriteInPlace(const std::string& target, const std::string& text);
