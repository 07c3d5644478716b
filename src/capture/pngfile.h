// capture/pngfile.h -- a PNG put into a directory without a half-written
// file ever showing under its final name.
//
//   pngWriteTemporary(dir, name, pixels, w, h, level, tmp, why, whyBytes)
//       writes the image (as pngWrite does, capture/png.h) to a fresh
//       temporary file ".NAME.XXXXXX" in dir (the working directory for a
//       null dir) with the permissions 0666 less the umask. True with its
//       path in *tmp; false with the reason in why, and no file left.
//   pngPublish(tmp, dir, name, alternates, path, why, whyBytes)
//       links the temporary file to dir/NAME; a link never replaces an
//       existing file. When that name is taken, up to `alternates` further
//       names are tried, "-2", "-3", ... inserted before the extension. The
//       temporary name is removed either way. True with the final path in
//       *path; false with the reason in why ("File exists" when every name
//       was taken).
//   pngSaveNew(dir, name, alternates, pixels, w, h, level, path, why, whyBytes)
//       both steps in one
//   joinPath(dir, name)  "dir/name", or name alone for a null dir
#pragma once
#include <cstddef>           // Required for: size_t
#include <string>            // Required for: std::string

bool pngWriteTemporary(const char* dir, const char* name, const unsigned char* pixels, int width,
                       int height, int level, std::string* tmp, char* why, size_t whyBytes);
bool pngPublish(const std::string& tmp, const char* dir, const char* name, int alternates,
                std::string* path, char* why, size_t whyBytes);
bool pngSaveNew(const char* dir, const char* name, int alternates, const unsigned char* pixels,
                int width, int height, int level, std::string* path, char* why, size_t whyBytes);
std::string joinPath(const char* dir, const char* name);
