// Writes 8-bit RGB and RGBA pictures as PNG files through libpng.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// rgb holds width * height * 3 bytes, top row first. False when the size does not match or
// the file cannot be written (a partly written file is removed).
bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgb);

// The same with width * height * 4 bytes of straight (not premultiplied) alpha.
bool WritePngRgba(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);
