// BMP bytes to RGB rows: row order, padding, palettes, and files that must be refused.
#include "platform/bitmap.h"
#include "render/texture_file.h"
#include "tests/support/bmp_writer.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <string>

namespace {

TEST(BitmapTest, RowsComeTopRowFirstWithoutPadding) {
    // Three pixels a row: 9 bytes, padded to 12 in the file.
    const std::vector<uint8_t> rgb = {255, 0,  0,  0,  255, 0,  0,  0,  255,
                                      10,  20, 30, 40, 50,  60, 70, 80, 90};
    for (bool topDown : {false, true}) {
        const std::vector<uint8_t> file = bmp_writer::Bmp24(3, 2, rgb, topDown);
        BitmapPixels out;
        ASSERT_TRUE(LoadBitmapRgbFromMemory(file.data(), file.size(), out)) << topDown;
        EXPECT_EQ(out.width, 3);
        EXPECT_EQ(out.height, 2);
        EXPECT_EQ(out.rgb, rgb) << (topDown ? "stored top first" : "stored bottom first");
    }
}

// The old OS/2 header is 12 bytes with unsigned 16-bit sides; read as the later header, its
// sides would run into each other and the size check would refuse the file.
TEST(BitmapTest, AnOs2HeaderedBitmapLoads) {
    const std::vector<uint8_t> rgb = {255, 0, 0, 0, 255, 0, 10, 20, 30, 40, 50, 60};
    std::vector<uint8_t> file = {'B', 'M'};
    const uint32_t rowBytes = bmp_writer::RowBytes(2, 24);
    AppendLe32(file, 14 + 12 + rowBytes * 2);
    AppendLe32(file, 0);
    AppendLe32(file, 14 + 12);
    AppendLe32(file, 12);
    AppendLe16(file, 2); // width
    AppendLe16(file, 2); // height: rows stored bottom first
    AppendLe16(file, 1);
    AppendLe16(file, 24);
    for (int y = 1; y >= 0; --y) {
        for (int x = 0; x < 2; ++x) {
            const uint8_t* p = &rgb[static_cast<size_t>(3 * (y * 2 + x))];
            file.insert(file.end(), {p[2], p[1], p[0]});
        }
        file.insert(file.end(), rowBytes - 6, 0);
    }
    BitmapPixels out;
    ASSERT_TRUE(LoadBitmapRgbFromMemory(file.data(), file.size(), out));
    EXPECT_EQ(out.width, 2);
    EXPECT_EQ(out.height, 2);
    EXPECT_EQ(out.rgb, rgb);
}

TEST(BitmapTest, PalettedPixelsBecomeTheirColours) {
    const std::vector<uint8_t> palette = {0, 0, 0, 255, 255, 255, 200, 40, 20};
    const std::vector<uint8_t> file = bmp_writer::Bmp8(2, 2, palette, {2, 0, 1, 2});
    BitmapPixels out;
    ASSERT_TRUE(LoadBitmapRgbFromMemory(file.data(), file.size(), out));
    const std::vector<uint8_t> expected = {200, 40, 20, 0, 0, 0, 255, 255, 255, 200, 40, 20};
    EXPECT_EQ(out.rgb, expected);
}

TEST(BitmapTest, RefusesWhatIsNoUsableBitmap) {
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    std::vector<uint8_t> huge = bmp_writer::Bmp24(1, 1, {1, 2, 3});
    huge[18] = 0x00; // width 0x2400 = 9216: too wide to allocate for
    huge[19] = 0x24;
    std::vector<uint8_t> tall = bmp_writer::Bmp24(1, 1, {1, 2, 3});
    tall[22] = 0x00; // height -9216
    tall[23] = 0xdc;
    tall[24] = 0xff;
    tall[25] = 0xff;
    std::vector<uint8_t> truncated = bmp_writer::Bmp24(4, 4, std::vector<uint8_t>(48, 7));
    truncated.resize(30);
    const Case cases[] = {
        {"too wide", huge},
        {"too tall, stored top first", tall},
        {"cut off inside the header", truncated},
        {"not a bitmap", {'P', '6', ' ', '1', ' ', '1', ' ', '2', '5', '5', '\n', 0, 0, 0}},
        {"empty", {}},
    };
    for (const Case& c : cases) {
        BitmapPixels out{7, 7, {1}};
        EXPECT_FALSE(LoadBitmapRgbFromMemory(c.bytes.data(), c.bytes.size(), out)) << c.what;
        EXPECT_TRUE(out.rgb.empty()) << c.what;
        EXPECT_EQ(out.width, 0) << c.what;
    }
}

TEST(BitmapTest, ReadsATextureFileAndRefusesAMissingOrOversizedOne) {
    // One name per process, so that two test runs at once do not share the file.
    const std::string path =
        ::testing::TempDir() + "skimflare_bitmap_test_" + std::to_string(getpid()) + ".bmp";
    const std::vector<uint8_t> file = bmp_writer::Bmp24(1, 1, {9, 8, 7});
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(file.data(), 1, file.size(), f);
    std::fclose(f);
    BitmapPixels out;
    ASSERT_TRUE(LoadTextureFile(path.c_str(), out));
    EXPECT_EQ(out.rgb, (std::vector<uint8_t>{9, 8, 7}));
    // The same bitmap followed by a sparse tail that takes it over the limit.
    ASSERT_EQ(truncate(path.c_str(), static_cast<off_t>(kMaxBitmapFileBytes) + 1), 0);
    EXPECT_FALSE(LoadTextureFile(path.c_str(), out));
    EXPECT_TRUE(out.rgb.empty());
    std::remove(path.c_str());
    EXPECT_FALSE(LoadTextureFile(path.c_str(), out));
}

} // namespace
