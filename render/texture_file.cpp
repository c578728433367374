#include "render/texture_file.h"

#include "common/read_file.h"

#include <cstdint>
#include <vector>

bool LoadTextureFile(const char* path, BitmapPixels& out) {
    std::vector<uint8_t> bytes;
    const ReadFileResult read = ReadWholeFile(path, bytes, kMaxBitmapFileBytes);
    // A read cut short is parsed as far as it came; the bitmap reader refuses what is missing.
    if (read != ReadFileResult::Ok && read != ReadFileResult::ReadError) {
        out = BitmapPixels{};
        return false;
    }
    return LoadBitmapRgbFromMemory(bytes.data(), bytes.size(), out);
}
