// The PNG writer: what libpng reads back is what was written, rows top first, alpha kept.
#include "tools/png/png_writer.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Each picture goes through the writer into a file in /tmp whose name carries the process id, so
// test processes running side by side do not share one. ReadRgba decodes that file with libpng's
// simplified API into a Decoded, whose ok stays false when either the header or the pixels cannot
// be read. The file is removed before the result is judged, so a failed check leaves nothing
// behind.
struct Decoded {
    bool ok = false;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
};

Decoded ReadRgba(const std::string& path) {
    Decoded out;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0) {
        return out;
    }
    image.format = PNG_FORMAT_RGBA;
    // The size follows from the format, so the format is set first: 3 by 2 pixels at four bytes
    // each give 24 bytes.
    out.rgba.resize(PNG_IMAGE_SIZE(image));
    out.ok = png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr) != 0;
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    return out;
}

std::string TempPath(const char* name) {
    return "/tmp/skimflare-png-" + std::to_string(getpid()) + "-" + name;
}

TEST(PngWriterTest, RgbAndRgbaPicturesReadBackUnchanged) {
    // Three columns, two rows: every channel differs, so a swapped channel or a flipped row
    // shows.
    const std::vector<uint8_t> rgb = {255, 0,  0,  0,  255, 0,  0,  0,  255,
                                      10,  20, 30, 40, 50,  60, 70, 80, 90};
    const std::string rgbPath = TempPath("rgb.png");
    ASSERT_TRUE(WritePng(rgbPath, 3, 2, rgb));
    const Decoded fromRgb = ReadRgba(rgbPath);
    std::remove(rgbPath.c_str());
    ASSERT_TRUE(fromRgb.ok);
    EXPECT_EQ(fromRgb.width, 3);
    EXPECT_EQ(fromRgb.height, 2);
    std::vector<uint8_t> expected;
    // A picture written without alpha must read back opaque, so the 18 RGB bytes become 24 with a
    // 255 after each triple.
    for (std::size_t i = 0; i < rgb.size(); i += 3) {
        expected.insert(expected.end(), {rgb[i], rgb[i + 1], rgb[i + 2], 255});
    }
    EXPECT_EQ(fromRgb.rgba, expected);

    const std::vector<uint8_t> rgba = {1, 2, 3, 0, 200, 100, 50, 128, 9, 8, 7, 255, 0, 0, 0, 64};
    const std::string rgbaPath = TempPath("rgba.png");
    ASSERT_TRUE(WritePngRgba(rgbaPath, 2, 2, rgba));
    const Decoded fromRgba = ReadRgba(rgbaPath);
    std::remove(rgbaPath.c_str());
    ASSERT_TRUE(fromRgba.ok);
    EXPECT_EQ(fromRgba.rgba, rgba);
}

TEST(PngWriterTest, AWrongSizeOrAnUnwritablePathFailsAndLeavesNoFile) {
    const std::string path = TempPath("short.png");
    // A 2 by 2 RGB picture needs 12 bytes; 11 is one short.
    EXPECT_FALSE(WritePng(path, 2, 2, std::vector<uint8_t>(11)));
    EXPECT_FALSE(WritePngRgba(path, 0, 1, {}));
    EXPECT_NE(access(path.c_str(), F_OK), 0) << "nothing is created for a refused picture";
    EXPECT_FALSE(WritePng("/nonexistent-folder/x.png", 1, 1, {1, 2, 3}));
}

} // namespace
