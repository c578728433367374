#include "common/read_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Without O_NONBLOCK, opening a FIFO waits for a writer that may never come; a FIFO, a device,
// a socket or a folder is then refused as a file the game cannot open.
int OpenRegularFile(const char* path, std::string& openFault) {
    const int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        openFault = std::strerror(errno);
        return -1;
    }
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(fd);
        openFault = "not a regular file";
        return -1;
    }
    return fd;
}

// Reads straight into bytes until the end of the file, or until one byte more than maxBytes
// has come (a file that grew after it was measured is refused like one that was too large).
// Room for the measured size and one byte more is made first, so a file that kept its size
// comes in one read and its end shows in the next; bytes then holds exactly what was read.
ReadFileResult ReadAll(int fd, std::vector<uint8_t>& bytes, std::size_t measured,
                       std::size_t maxBytes) {
    constexpr std::size_t kGrowth = 65536;
    std::size_t filled = 0;
    bytes.resize(measured + 1);
    for (;;) {
        if (filled == bytes.size()) {
            const std::size_t room = maxBytes - filled;
            bytes.resize(filled + (room < kGrowth ? room + 1 : kGrowth));
        }
        const ssize_t n = read(fd, bytes.data() + filled, bytes.size() - filled);
        if (n == 0) {
            bytes.resize(filled);
            return ReadFileResult::Ok;
        }
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            bytes.resize(filled);
            return ReadFileResult::ReadError;
        }
        filled += static_cast<std::size_t>(n);
        if (filled > maxBytes) {
            return ReadFileResult::TooLarge;
        }
    }
}

} // namespace

ReadFileResult ReadWholeFile(const char* path, std::vector<uint8_t>& bytes, std::size_t maxBytes) {
    std::string openFault;
    return ReadWholeFile(path, bytes, maxBytes, openFault);
}

ReadFileResult ReadWholeFile(const char* path, std::vector<uint8_t>& bytes, std::size_t maxBytes,
                             std::string& openFault) {
    bytes.clear();
    const int fd = OpenRegularFile(path, openFault);
    if (fd < 0) {
        return ReadFileResult::CannotOpen;
    }
    ReadFileResult result = ReadFileResult::Ok;
    struct stat info {};
    // The size is known before anything is allocated: a file over the limit costs nothing.
    if (fstat(fd, &info) == 0 && static_cast<std::size_t>(info.st_size) > maxBytes) {
        result = ReadFileResult::TooLarge;
    } else {
        try {
            result = ReadAll(fd, bytes, static_cast<std::size_t>(info.st_size), maxBytes);
        } catch (const std::bad_alloc&) {
            result = ReadFileResult::NoMemory;
        }
    }
    close(fd);
    if (result == ReadFileResult::TooLarge || result == ReadFileResult::NoMemory) {
        bytes.clear();
        bytes.shrink_to_fit();
    }
    return result;
}
