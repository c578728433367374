#include "common/read_file.h"

#include <cstdio>
#include <new>

ReadFileResult ReadWholeFile(const char* path, std::vector<uint8_t>& bytes, std::size_t maxBytes) {
    bytes.clear();
    std::FILE* file = std::fopen(path, "rb");
    if (file == nullptr) {
        return ReadFileResult::CannotOpen;
    }
    ReadFileResult result = ReadFileResult::Ok;
    uint8_t chunk[65536];
    std::size_t n;
    try {
        while ((n = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
            if (n > maxBytes - bytes.size()) {
                result = ReadFileResult::TooLarge;
                break;
            }
            bytes.insert(bytes.end(), chunk, chunk + n);
        }
    } catch (const std::bad_alloc&) {
        result = ReadFileResult::NoMemory;
    }
    if (result == ReadFileResult::Ok && std::ferror(file) != 0) {
        result = ReadFileResult::ReadError;
    }
    std::fclose(file);
    return result;
}
