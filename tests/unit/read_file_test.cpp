// Reading a whole file for the loaders: its bytes, a missing file, the size limit, and paths
// that are not regular files.
#include "common/read_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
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
    EXPECT_EQ(ReadWholeFile("/nonexistent/skimflare/file", bytes, 100), ReadFileResult::CannotOpen);
    EXPECT_TRUE(bytes.empty());
}

TEST(ReadFileTest, AFileOverTheLimitIsRefusedWithNothingHeld) {
    // Sparse: two gigabytes that take no disk, as a runaway download or a copy gone wrong.
    const std::string path = WriteTempFile("");
    ASSERT_EQ(truncate(path.c_str(), 2LL << 30), 0);
    std::vector<uint8_t> bytes = {1, 2, 3};
    EXPECT_EQ(ReadWholeFile(path.c_str(), bytes, 64u << 20), ReadFileResult::TooLarge);
    EXPECT_TRUE(bytes.empty());
    EXPECT_EQ(bytes.capacity(), 0u);
    std::remove(path.c_str());
}

TEST(ReadFileTest, AFileThatHoldsMoreThanItsSizeSaidStopsAtTheLimit) {
    // The kernel's files measure 0 bytes and then give their text, as a file that grew after
    // it was measured: the limit holds for the bytes that come, not for the size.
    const char* path = "/proc/self/cmdline";
    std::vector<uint8_t> whole;
    ASSERT_EQ(ReadWholeFile(path, whole, 1u << 20), ReadFileResult::Ok);
    ASSERT_GT(whole.size(), 1u);
    std::vector<uint8_t> bytes;
    EXPECT_EQ(ReadWholeFile(path, bytes, whole.size()), ReadFileResult::Ok);
    EXPECT_EQ(bytes, whole);
    bytes = {1};
    EXPECT_EQ(ReadWholeFile(path, bytes, whole.size() - 1), ReadFileResult::TooLarge);
    EXPECT_TRUE(bytes.empty());
}

// Opening a FIFO for reading waits for a writer; reading a device may never end. Each is
// refused at once, like a file that is not there.
TEST(ReadFileTest, OnlyARegularFileIsRead) {
    const std::string base = ::testing::TempDir() + "skimflare_special_" + std::to_string(getpid());
    const std::string fifo = base + ".fifo";
    const std::string folder = base + ".folder";
    const std::string socketPath = base + ".sock";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    const int listener = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    socketPath.copy(address.sun_path, socketPath.size());
    ASSERT_EQ(bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);

    for (const std::string& path : {fifo, folder, socketPath, std::string("/dev/zero")}) {
        SCOPED_TRACE(path);
        std::vector<uint8_t> bytes = {1};
        EXPECT_EQ(ReadWholeFile(path.c_str(), bytes, 100), ReadFileResult::CannotOpen);
        EXPECT_TRUE(bytes.empty());
    }
    close(listener);
    std::remove(socketPath.c_str());
    rmdir(folder.c_str());
    std::remove(fifo.c_str());
}

} // namespace
