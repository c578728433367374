#include "replay/media_digest.h"

#include "audio/midi_loader.h"
#include "audio/wav_loader.h"
#include "common/media_path.h"
#include "common/read_file.h"
#include "render/a3f_lexer.h"
#include "render/a3f_loader.h"
#include "render/texture_file.h"
#include "replay/digest.h"

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// What start-up loads by name (SetupScene, LoadMusic); the textures come from the models.
constexpr const char* kModelFiles[] = {"skyDome.a3f",  "ballShadow.a3f", "triShadow.a3f",
                                       "triRacer.a3f", "checkField.a3f", "ball.a3f"};
constexpr const char* kSoundFiles[] = {"crash.wav", "shoot.wav", "score.wav", "bounce.wav"};
constexpr const char* kTuneFile = "cars.mid";

struct MediaFile {
    std::string name;
    std::size_t maxBytes; // its loader's limit
};

// Every word after FILE names a texture. The loader takes only the one of the last material
// block, but a texture named in vain costs no more than its digest.
void AddTextureNames(const std::vector<uint8_t>& model, std::vector<MediaFile>& files) {
    A3fLexer lexer = MakeA3fLexer(reinterpret_cast<const char*>(model.data()), model.size());
    char word[kA3fWordSize];
    bool afterFile = false;
    while (LexWord(lexer, word)) {
        if (afterFile) {
            files.push_back({word, kMaxBitmapFileBytes});
        }
        afterFile = std::strcmp(word, "FILE") == 0;
    }
}

// Opens a regular file without blocking on a FIFO in its place; -1 for anything the loaders
// would not read.
int OpenRegular(const std::string& path, struct stat& info) {
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return -1;
    }
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(fd);
        return -1;
    }
    return fd;
}

// Reads the file in pieces (media files can be megabytes): its name, size and contents. A file
// the loader would refuse for its size is left out unread, as is one that cannot be read to its
// end. These are the bytes the digest of the whole folder took before it was limited to what
// the game loads, so the recordings made with the shipped media still match.
void DigestFile(Digest& digest, const std::string& path, const MediaFile& file) {
    struct stat info {};
    const int fd = OpenRegular(path, info);
    if (fd < 0) {
        return;
    }
    const auto size = static_cast<uint64_t>(info.st_size);
    if (size > file.maxBytes) {
        close(fd);
        return;
    }
    Digest withFile = digest;
    DigestU32(withFile, static_cast<uint32_t>(file.name.size()));
    DigestBytes(withFile, file.name.data(), file.name.size());
    DigestU64(withFile, size);
    uint64_t total = 0;
    std::vector<uint8_t> piece(64 * 1024);
    for (;;) {
        const ssize_t got = read(fd, piece.data(), piece.size());
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            close(fd);
            if (got == 0 && total == size) {
                digest = withFile;
            }
            return;
        }
        total += static_cast<uint64_t>(got);
        DigestBytes(withFile, piece.data(), static_cast<std::size_t>(got));
    }
}

} // namespace

uint64_t MediaFolderDigest(const std::string& folder) {
    std::vector<MediaFile> files;
    for (const char* model : kModelFiles) {
        files.push_back({model, kMaxModelFileBytes});
        std::vector<uint8_t> text;
        const ReadFileResult read =
            ReadWholeFile((folder + "/" + model).c_str(), text, kMaxModelFileBytes);
        if (read == ReadFileResult::Ok || read == ReadFileResult::ReadError) {
            AddTextureNames(text, files);
        }
    }
    for (const char* sound : kSoundFiles) {
        files.push_back({sound, kMaxSoundFileBytes});
    }
    files.push_back({kTuneFile, kMaxTuneFileBytes});
    std::stable_sort(files.begin(), files.end(),
                     [](const MediaFile& a, const MediaFile& b) { return a.name < b.name; });
    // A texture two models name is loaded once, and digested once; a name given twice keeps
    // the limit of the first loader that names it (a model's before its textures').
    files.erase(
        std::unique(files.begin(), files.end(),
                    [](const MediaFile& a, const MediaFile& b) { return a.name == b.name; }),
        files.end());
    Digest result;
    for (const MediaFile& file : files) {
        DigestFile(result, folder + "/" + file.name, file);
    }
    return result.value;
}

uint64_t GameMediaDigest() {
    std::string folder = MediaPath("");
    while (folder.size() > 1 && folder.back() == '/') {
        folder.pop_back();
    }
    return MediaFolderDigest(folder);
}
