// system/wide_win32.h -- what the Windows files of this floor share: paths
// between the program's UTF-8 and Windows' wide characters, and Windows'
// error codes as the error numbers the rest of the program reads.
//
//   widePath(path)      the UTF-8 path as Windows' UTF-16, '/' and '\' both
//                       kept as separators; "" stays ""
//   utf8Of(wide)        a UTF-16 text as UTF-8
//   errnoOf(code)       the error number for a Windows error code (a
//                       GetLastError() value): ENOENT for a missing file or
//                       folder, EACCES for one refused, EBUSY for a file
//                       another program holds open against us, EEXIST,
//                       ENOSPC, EROFS, ENAMETOOLONG, ENOTDIR; EIO for the rest
//   lastErrno()         errnoOf(GetLastError())
#pragma once
#include <string>            // Required for: std::string, std::wstring

std::wstring widePath(const std::string& path);
std::string  utf8Of(const std::wstring& wide);
int          errnoOf(unsigned long code);
int          lastErrno();
