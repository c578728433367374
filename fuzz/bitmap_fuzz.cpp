// Fuzzes the bitmap-to-texels path: BMP bytes through the platform's reader into RGB rows,
// then through the alpha rule of a mode taken from the input.
#include "platform/bitmap.h"
#include "render/alpha_rule.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

// Big enough for every header path, small enough that a header asking for the maximum does
// not make each run allocate hundreds of megabytes.
constexpr int32_t kFuzzMaxSide = 1024;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) {
        return 0;
    }
    // The first byte picks the mode, 0 to 11 and beyond; the rest is the file.
    const int32_t mode = static_cast<int32_t>(data[0] % 13) - 1;
    BitmapPixels bitmap;
    if (!LoadBitmapRgbFromMemory(data + 1, size - 1, bitmap, kFuzzMaxSide)) {
        return 0;
    }
    const size_t pixels = static_cast<size_t>(bitmap.width) * static_cast<size_t>(bitmap.height);
    if (bitmap.width < 0 || bitmap.height < 0 || bitmap.width > kFuzzMaxSide ||
        bitmap.height > kFuzzMaxSide || bitmap.rgb.size() != pixels * 3) {
        std::abort();
    }
    std::vector<uint8_t> texels(pixels * 4);
    ApplyAlphaRule(bitmap.rgb.data(), pixels, mode, texels.data());
    return 0;
}
