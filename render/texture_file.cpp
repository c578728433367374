/*
 * Reads the whole file into memory under the size limit, then has the bitmap reader parse the
 * bytes, and folds the outcomes of both steps into one result.
 */
#include "render/texture_file.h"

#include "common/read_file.h"

#include <cstdint>
#include <vector>

TextureFileRead ReadTextureFile(const char* path, BitmapPixels& out, std::string& openFault) {
    std::vector<uint8_t> bytes;
    const ReadFileResult read = ReadWholeFile(path, bytes, kMaxBitmapFileBytes, openFault);
    // A read cut short is parsed as far as it came; the bitmap reader refuses what is missing.
    if (read != ReadFileResult::Ok && read != ReadFileResult::ReadError) {
        // The bitmap reader is not reached on this path, so pixels left in out by an earlier load
        // have to be dropped here.
        out = BitmapPixels{};
        switch (read) {
        case ReadFileResult::CannotOpen:
            return TextureFileRead::CannotOpen;
        case ReadFileResult::TooLarge:
            return TextureFileRead::TooLarge;
        default:
            return TextureFileRead::Refused;
        }
    }
    return LoadBitmapRgbFromMemory(bytes.data(), bytes.size(), out) ? TextureFileRead::Loaded
                                                                    : TextureFileRead::Refused;
}

bool LoadTextureFile(const char* path, BitmapPixels& out) {
    std::string openFault;
    return ReadTextureFile(path, out, openFault) == TextureFileRead::Loaded;
}
