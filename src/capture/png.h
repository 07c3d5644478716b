// capture/png.h -- writing a frame's pixels as a PNG file, through libpng.
//
// An RGB image of 8 bits a channel, rows packed (width * 3 bytes, no
// padding) and bottom row first as glReadPixels gives them, becomes a
// complete PNG written top row first, without row filters. Safe to call from
// several threads at once on different files.
//
//   pngWrite(file, pixels, width, height, level, why)  to the open stdio
//       file (left open) at zlib level 0..9; true when libpng and the file
//       took every byte, else the reason in *why (the system's error text,
//       or "out of memory") and a partial image in the file
#pragma once
#include <cstdio>            // Required for: FILE
#include <string>            // Required for: the reason of a failure

const int kPngFastLevel = 1;      // recording: speed over size
const int kPngUsualLevel = 6;     // screenshots: the size people expect

bool pngWrite(FILE* file, const unsigned char* pixels, int width, int height, int level,
              std::string* why);
