/*
 * Checks a pixel buffer against its dimensions, encodes it through libpng and reports the outcome
 * as a bool. Both public functions go through WritePicture, which owns the file from fopen to
 * fclose, while WriteRows owns the libpng structs and drives them in the required order: header,
 * rows, end. If encoding or closing fails, the opened file is removed.
 */
#include "tools/png/png_writer.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>

namespace {

// libpng reports failure by jumping back to its setjmp; everything that must be released
// lives outside the jump's reach (the caller's file and this function's structs).
bool WriteRows(std::FILE* file, int width, int height, int colourType, int channels,
               const uint8_t* pixels) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr) {
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // Must come before the calls below: an error in one of them resumes here with a nonzero value,
    // so this one cleanup serves them all.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 colourType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    const std::size_t rowBytes = static_cast<std::size_t>(width) * channels;
    for (int y = 0; y < height; ++y) {
        png_write_row(png, pixels + rowBytes * static_cast<std::size_t>(y));
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

bool WritePicture(const std::string& path, int width, int height, int colourType, int channels,
                  const std::vector<uint8_t>& pixels) {
    // Checked before fopen, so a bad size leaves an existing file at path untouched. A 2 by 3 RGB
    // picture needs exactly 18 bytes.
    if (width <= 0 || height <= 0 ||
        pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) *
                             static_cast<std::size_t>(channels)) {
        return false;
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    const bool written = WriteRows(file, width, height, colourType, channels, pixels.data());
    // Closed even after a failed write, and before the removal below.
    const bool closed = std::fclose(file) == 0;
    if (!(written && closed)) {
        std::remove(path.c_str());
        return false;
    }
    return true;
}

} // namespace

bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgb) {
    return WritePicture(path, width, height, PNG_COLOR_TYPE_RGB, 3, rgb);
}

bool WritePngRgba(const std::string& path, int width, int height,
                  const std::vector<uint8_t>& rgba) {
    return WritePicture(path, width, height, PNG_COLOR_TYPE_RGBA, 4, rgba);
}
