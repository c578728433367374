#include "replay/media_digest.h"

#include "common/media_path.h"
#include "replay/digest.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Reads the file in pieces (media files can be megabytes) without blocking on a FIFO placed
// among them; anything but a regular file is left out.
bool DigestFile(Digest& digest, const std::string& path, const std::string& name,
                std::string& fault) {
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        fault = "cannot read " + path + ": " + std::strerror(errno);
        return false;
    }
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(fd);
        return true;
    }
    DigestU32(digest, static_cast<uint32_t>(name.size()));
    DigestBytes(digest, name.data(), name.size());
    DigestU64(digest, static_cast<uint64_t>(info.st_size));
    std::vector<uint8_t> piece(64 * 1024);
    for (;;) {
        const ssize_t got = read(fd, piece.data(), piece.size());
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            fault = "cannot read " + path + ": " + std::strerror(errno);
            close(fd);
            return false;
        }
        if (got == 0) {
            break;
        }
        DigestBytes(digest, piece.data(), static_cast<std::size_t>(got));
    }
    close(fd);
    return true;
}

} // namespace

bool MediaFolderDigest(const std::string& folder, uint64_t& digest, std::string& fault) {
    std::error_code error;
    std::vector<std::string> names;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        if (it->is_regular_file(error)) {
            names.push_back(it->path().filename().string());
        }
    }
    if (error) {
        fault = "cannot read the media folder " + folder + ": " + error.message();
        return false;
    }
    std::sort(names.begin(), names.end());
    Digest result;
    for (const std::string& name : names) {
        std::string path = folder;
        path += '/';
        path += name;
        if (!DigestFile(result, path, name, fault)) {
            return false;
        }
    }
    digest = result.value;
    return true;
}

bool GameMediaDigest(uint64_t& digest, std::string& fault) {
    std::string folder = MediaPath("");
    while (folder.size() > 1 && folder.back() == '/') {
        folder.pop_back();
    }
    return MediaFolderDigest(folder, digest, fault);
}
