// capture/png.h -- writing a frame's pixels as a PNG file, through libpng.
//
//   pngWrite(file, pixels, width, height, level, why)
//       writes a width x height RGB image (8 bits a channel) to the open
//       stdio file as a complete PNG, compressed at zlib level 0..9 (1 is
//       fast, 6 libpng's usual), without row filters. pixels holds width * 3 bytes a row, rows
//       packed without padding, bottom row first as glReadPixels gives them:
//       the PNG's rows are written top to bottom. Returns true when libpng
//       and the file both took every byte; on false, why holds the reason
//       (the system's error text when the file refused a write) and the file
//       holds a partial image ("out of memory" when the encoder's memory
//       could not be had). Does not close the file.
//
// Safe to call from several threads at once on different files.
#pragma once
#include <cstdio>            // Required for: FILE
#include <string>            // Required for: the reason of a failure

const int kPngFastLevel = 1;      // recording: speed over size
const int kPngUsualLevel = 6;     // screenshots: the size people expect

bool pngWrite(FILE* file, const unsigned char* pixels, int width, int height, int level,
              std::string* why);
