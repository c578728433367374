// Writes 8-bit RGB pictures as PNG files: stored (uncompressed) deflate blocks, so it needs no
// compression library.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// rgb holds width * height * 3 bytes, top row first. False when the file cannot be written.
bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgb);
