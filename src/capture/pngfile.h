// capture/pngfile.h -- a PNG put into a directory without a half-written
// file ever showing under its final name.
//
//   pngWriteTemporary(dir, name, pixels, w, h, level, tmp, why)
//       writes the image (as pngWrite does, capture/png.h) to a fresh
//       temporary file ".NAME.XXXXXX" in dir (the working directory for a
//       null dir) with the permissions 0666 less the umask. True with its
//       path in *tmp; false with the reason in *why, and no file left.
//   pngPublish(tmp, dir, name, alternates, path, why)
//       gives the temporary file the name dir/NAME, never replacing an
//       existing file (system/publish.h). When that name is taken, up to
//       `alternates` further names are tried, "-2", "-3", ... inserted
//       before the extension. The temporary name is removed either way.
//       True with the final path in *path; false with the reason in *why
//       ("File exists" when every name was taken).
//   pngSaveNew(dir, name, alternates, pixels, w, h, level, path, why)
//       both steps in one
//   removeStalePictureTemps(dir, isFinalName)
//       removes from dir (null for the working directory) the regular files
//       named as pngWriteTemporary names its temporaries, ".NAME.XXXXXX" for
//       a NAME that isFinalName accepts, whose last change is more than a
//       minute old: those a killed or stranded write left behind
//   joinPath(dir, name)  "dir/name", or name alone for a null dir
#pragma once
#include <string>            // Required for: std::string

bool pngWriteTemporary(const char* dir, const char* name, const unsigned char* pixels, int width,
                       int height, int level, std::string* tmp, std::string* why);
bool pngPublish(const std::string& tmp, const char* dir, const char* name, int alternates,
                std::string* path, std::string* why);
bool pngSaveNew(const char* dir, const char* name, int alternates, const unsigned char* pixels,
                int width, int height, int level, std::string* path, std::string* why);
void removeStalePictureTemps(const char* dir, bool (*isFinalName)(const std::string& name));
std::string joinPath(const char* dir, const char* name);
