// capture/png.cpp -- one RGB frame to a PNG file through libpng.
#include "capture/png.h"

#include <cerrno>            // Required for: errno
#include <csetjmp>           // Required for: setjmp(), longjmp() (libpng's error exit)
#include <cstring>           // Required for: strerror(), snprintf()
#include <new>               // Required for: std::bad_alloc
#include <vector>            // Required for: the row pointers
#include <png.h>             // Required for: the PNG encoder

// libpng reports errors by calling this and expects it not to return: the
// message is kept and control goes back to pngWrite's setjmp.
static void pngError(png_structp png, png_const_charp message)
{
    char* why = (char*)png_get_error_ptr(png);
    if (why && why[0] == '\0') snprintf(why, 256, "%s", message);
    png_longjmp(png, 1);
}

// Warnings (none arise for the images written here) are not errors.
static void pngWarning(png_structp, png_const_charp) {}

// Encodes into the file; the error texts from libpng land in `message`.
static bool encode(FILE* file, const unsigned char* pixels, int width, int height, int level,
                   char* message)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, message, pngError, pngWarning);
    if (!png) {
        snprintf(message, 256, "out of memory");
        return false;
    }
    png_infop info = png_create_info_struct(png);
    // Declared before setjmp so that a longjmp cannot leave it half-built.
    std::vector<png_bytep> rows;
    if (!info || setjmp(png_jmpbuf(png))) {
        if (message[0] == '\0') snprintf(message, 256, "out of memory");
        png_destroy_write_struct(&png, info ? &info : nullptr);
        return false;
    }
    rows.resize((size_t)height);
    size_t stride = (size_t)width * 3;
    for (int y = 0; y < height; y++)
        rows[(size_t)y] = (png_bytep)(pixels + (size_t)(height - 1 - y) * stride);

    png_init_io(png, file);
    png_set_compression_level(png, level);
    // Thin lines on a flat sky gain nothing from the row filters: without
    // them a frame encodes in about 60% of the time and comes out about 10%
    // smaller (bench/bench_capture.cpp).
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_IHDR(png, info, (png_uint_32)width, (png_uint_32)height, 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, rows.data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

bool pngWrite(FILE* file, const unsigned char* pixels, int width, int height, int level,
              std::string* why)
{
    char message[256] = "";
    errno = 0;
    bool encoded = false;
    try {
        encoded = encode(file, pixels, width, height, level, message);
    } catch (const std::bad_alloc&) {   // the row pointers of a frame too tall for the memory left
        snprintf(message, sizeof message, "out of memory");
    }
    bool ok = encoded && fflush(file) == 0 && !ferror(file);
    if (ok) return true;
    // A refused write shows as libpng's "Write Error" or a failed flush; the
    // system's reason (a full disk, say) is the one worth telling.
    if (errno != 0 && !(message[0] && errno == ENOMEM)) *why = strerror(errno);
    else *why = message[0] ? message : "write error";
    return false;
}
