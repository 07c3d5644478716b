// system/replace.h -- replacing a small text file so that it is never lost.
//
// The settings file is rewritten whole at exit. These functions do the
// rewriting so that, whatever happens in between (a kill, a crash, a full
// disk, a power cut), the file on disk holds either its old text or its new
// one, never a mixture and never nothing.
//
//   resolveLinks(&path)      follows symbolic links from path to the file
//                            they finally name (a dangling link names the
//                            file to create); false with errno ELOOP after 40
//                            hops or with readlink's errno. On Windows the
//                            path stays as it is.
//   directoryOf(path)        the directory part of path ("." for a bare
//                            name, "/" for a file in the root).
//   replaceThroughTemp(target, text, replacing, &noTemp)
//                            writes text to a new temporary file beside
//                            target, named ".mirazhul.cfg." and six letters
//                            or digits (mkstemp), syncs it and renames it
//                            over target (on Windows: made with CREATE_NEW,
//                            flushed, moved over target with MoveFileExW; a
//                            target another program holds open is left
//                            whole, with EBUSY). When replacing (target exists)
//                            the new file gets its permission bits and, where
//                            the process may, its owner and group; otherwise
//                            the bits a new file gets under the umask. First
//                            it removes the temporaries that killed saves
//                            left in that directory more than a minute ago.
//                            Returns 0 or the errno of the failure; *noTemp
//                            is set when the temporary file itself could not
//                            be made (then nothing was changed at all).
//   rewriteInPlace(target, text)
//                            for a writable file whose directory takes no new
//                            files: one write of text at offset 0, without
//                            truncating first, padded with blanks up to the
//                            old length when text is shorter, then fsync.
//                            When another process holds a lease on the file
//                            (an indexer, a file server's oplock), it waits
//                            up to five seconds for the holder to let go (on
//                            Windows the open itself breaks the oplock).
//                            Returns 0 or the errno of the failure.
//   removeStaleTemps(dir, now)
//                            unlinks the regular files in dir named
//                            ".mirazhul.cfg." and six letters or digits whose
//                            last change is more than a minute before now
//                            (seconds since the epoch).
#pragma once
#include <string>           // Required for: paths and the file's text
#include <ctime>            // Required for: time_t

// The name every temporary file of a save begins with, and how many letters
// or digits follow it.
extern const char kTempPrefix[];
const int kTempRandomChars = 6;

bool        resolveLinks(std::string* path);
std::string directoryOf(const std::string& path);
int         replaceThroughTemp(const std::string& target, const std::string& text,
                               bool replacing, bool* noTemp);
int         rewriteInPlace(const std::string& target, const std::string& text);
void        removeStaleTemps(const std::string& dir, time_t now);
