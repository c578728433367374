// Reading a whole file for the loaders: its bytes, a missing file, and the size limit.
#include "common/read_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <unistd.h>

namespace {

std::string WriteTempFile(const std::string& contents) {
    const std::string path =
        ::testing::TempDir() + "skimflare_read_file_" + std::to_string(getpid()) + ".bin";
    std::FILE* f = std::fopen(path.c_str(), "wb");
    EXPECT_NE(f, nullptr);
    if (f != nullptr) {
        std::fwrite(contents.data(), 1, contents.size(), f);
        std::fclose(f);
    }
    return path;
}

TEST(ReadFileTest, ReadsEveryByteUpToTheLimitAndRefusesMore) {
    const std::string contents = std::string(70000, 'a') + std::string("\0\r\nz", 4);
    const std::string path = WriteTempFile(contents);
    std::vector<uint8_t> bytes;
    ASSERT_EQ(ReadWholeFile(path.c_str(), bytes, contents.size()), ReadFileResult::Ok);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), contents);
    EXPECT_EQ(ReadWholeFile(path.c_str(), bytes, contents.size() - 1), ReadFileResult::TooLarge);
    std::remove(path.c_str());
}

TEST(ReadFileTest, AMissingFileCannotBeOpenedAndLeavesNothing) {
    std::vector<uint8_t> bytes = {1, 2, 3};
    EXPECT_EQ(ReadWholeFile("/nonexistent/skimflare/file", bytes, 100),
              ReadFileResult::CannotOpen);
    EXPECT_TRUE(bytes.empty());
}

} // namespace
