// The byte reader and writer the loaders, the media generator and the test fixtures share:
// both byte orders, and what a read past the end of its span does.
#include "common/byte_io.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

TEST(ByteIoTest, WrittenNumbersReadBackInTheirOrder) {
    Bytes bytes;
    AppendLe16(bytes, 0x1234);
    AppendLe32(bytes, 0x89ABCDEFu);
    AppendBe16(bytes, 0x1234);
    AppendBe32(bytes, 0x89ABCDEFu);
    AppendChars(bytes, "RIFF");
    EXPECT_EQ(bytes, (Bytes{0x34, 0x12, 0xEF, 0xCD, 0xAB, 0x89, 0x12, 0x34, 0x89, 0xAB, 0xCD, 0xEF,
                            'R', 'I', 'F', 'F'}));

    ByteReader in{bytes.data(), bytes.size()};
    uint16_t u16 = 0;
    uint32_t u32 = 0;
    ASSERT_TRUE(in.ReadLe16(u16));
    EXPECT_EQ(u16, 0x1234);
    ASSERT_TRUE(in.ReadLe32(u32));
    EXPECT_EQ(u32, 0x89ABCDEFu);
    ASSERT_TRUE(in.ReadBe16(u16));
    EXPECT_EQ(u16, 0x1234);
    ASSERT_TRUE(in.ReadBe32(u32));
    EXPECT_EQ(u32, 0x89ABCDEFu);
    uint8_t first = 0;
    ASSERT_TRUE(in.Peek(first));
    EXPECT_EQ(first, 'R');
    EXPECT_EQ(in.pos, 12u) << "a peek does not move";
    ASSERT_TRUE(in.Skip(3));
    ASSERT_TRUE(in.ReadU8(first));
    EXPECT_EQ(first, 'F');
    EXPECT_EQ(in.Remaining(), 0u);
    EXPECT_FALSE(in.Peek(first));
}

// A read that needs more than is left takes the bytes that are there, reads the rest as zeros,
// stops at the end and says it fell short.
TEST(ByteIoTest, AReadPastTheEndTakesWhatIsThereAndStopsAtTheEnd) {
    const Bytes bytes = {0x11, 0x22, 0x33};
    uint32_t u32 = 9;
    ByteReader little{bytes.data(), bytes.size()};
    EXPECT_FALSE(little.ReadLe32(u32));
    EXPECT_EQ(u32, 0x00332211u);
    EXPECT_EQ(little.pos, 3u);

    ByteReader big{bytes.data(), bytes.size()};
    EXPECT_FALSE(big.ReadBe32(u32));
    EXPECT_EQ(u32, 0x11223300u);
    EXPECT_EQ(big.pos, 3u);

    ByteReader lastByte{bytes.data(), bytes.size(), 2};
    uint16_t u16 = 9;
    EXPECT_FALSE(lastByte.ReadBe16(u16));
    EXPECT_EQ(u16, 0x3300);
    EXPECT_EQ(lastByte.pos, 3u);

    ByteReader raw{bytes.data(), bytes.size()};
    uint8_t five[5] = {9, 9, 9, 9, 9};
    EXPECT_FALSE(raw.ReadBytes(five, sizeof five));
    EXPECT_EQ(Bytes(five, five + 5), (Bytes{0x11, 0x22, 0x33, 0, 0}));
    EXPECT_EQ(raw.pos, 3u);

    ByteReader skip{bytes.data(), bytes.size(), 1};
    EXPECT_FALSE(skip.Skip(4));
    EXPECT_EQ(skip.pos, 3u);
    uint8_t byte = 9;
    EXPECT_FALSE(skip.ReadU8(byte));
    EXPECT_EQ(byte, 0) << "a byte past the end reads as zero";
    EXPECT_EQ(skip.pos, 3u);

    ByteReader none{nullptr, 0};
    EXPECT_FALSE(none.ReadLe32(u32)) << "no bytes at all";
    EXPECT_EQ(u32, 0u);
    EXPECT_TRUE(none.Skip(0));
}

} // namespace
