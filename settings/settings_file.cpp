/*
 * Finds, reads and replaces the settings file, leaving the meaning of its text to the
 * settings_text functions. Loading reads the whole file into a string, has it parsed and prints
 * the complaints. Saving reads the file afresh, has the changed lines rewritten in memory, and
 * swaps the result in through a temporary file and a rename. Failures come back as a state, a
 * false or the default settings, so the caller can carry on without a file.
 */
#include "settings/settings_file.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <new>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Each line starts with '#', so the reader skips it as a comment.
constexpr const char* kNewFileHeader =
    "# Skimflare's settings, one 'key = value' a line; skimflare(6) lists every key.\n"
    "# The game writes a setting here when it is changed in the game, and keeps the\n"
    "# rest of this file as it is.\n";

// Works from the deepest folder upwards: for "/a/b" with neither present it calls itself for "/a",
// then makes "/a/b". The slash > 0 test ends the recursion below the root, and an empty name,
// meaning the current folder, needs nothing made.
bool MakeFolders(const std::string& folder) {
    if (folder.empty()) {
        return true;
    }
    struct stat info {};
    if (stat(folder.c_str(), &info) == 0) {
        return S_ISDIR(info.st_mode);
    }
    const std::size_t slash = folder.find_last_of('/');
    if (slash != std::string::npos && slash > 0 && !MakeFolders(folder.substr(0, slash))) {
        return false;
    }
    // EEXIST counts as success because another process may make the folder between the stat and
    // this call.
    return mkdir(folder.c_str(), 0755) == 0 || errno == EEXIST;
}

bool WriteAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        // write may take fewer bytes than asked, so each pass continues from what is done; an
        // interrupted call is simply repeated.
        const ssize_t wrote = write(fd, text.data() + done, text.size() - done);
        if (wrote < 0 && errno == EINTR) {
            continue;
        }
        if (wrote <= 0) {
            return false;
        }
        done += static_cast<std::size_t>(wrote);
    }
    return true;
}

// The file a link names, so that replacing it keeps the link (settings kept with a player's
// other dotfiles are often links into a repository).
std::string LinkTarget(const std::string& path) {
    char resolved[PATH_MAX];
    struct stat info {};
    // lstat looks at the link itself, where stat would already have followed it.
    if (lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode) &&
        realpath(path.c_str(), resolved) != nullptr) {
        return resolved;
    }
    return path;
}

bool ReplaceFile(const std::string& target, const std::string& text) {
    const std::size_t slash = target.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "." : target.substr(0, slash);
    if (!MakeFolders(slash == std::string::npos ? "" : folder)) {
        return false;
    }
    // The temporary sits in the target's own folder because rename cannot cross file systems.
    // mkstemp fills in the X characters in place, so this string then holds the real name.
    std::string temporary = target + ".XXXXXX";
    const int fd = mkstemp(temporary.data());
    if (fd < 0) {
        return false;
    }
    // The new file keeps the old one's permissions; a new one gets the usual ones.
    struct stat old {};
    const mode_t mode = stat(target.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644;
    // mkstemp creates the file for its owner alone, hence the explicit mode. The fsync has to come
    // before the rename, or a crash could leave the new name on data that had not reached the
    // disk.
    bool ok = fchmod(fd, mode) == 0 && WriteAll(fd, text) && fsync(fd) == 0;
    // close stands first so that it runs even when an earlier step failed; its own error also
    // stops the rename.
    ok = close(fd) == 0 && ok;
    ok = ok && rename(temporary.c_str(), target.c_str()) == 0;
    if (!ok) {
        unlink(temporary.c_str());
        return false;
    }
    // The rename itself reaches the disk with the folder.
    const int folderFd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The replacement has already happened here, so a failure to open or sync the folder does not
    // turn the result into false.
    if (folderFd >= 0) {
        fsync(folderFd);
        close(folderFd);
    }
    return true;
}

} // namespace

std::string SettingsFilePath() {
    try {
        const char* config = std::getenv("XDG_CONFIG_HOME");
        if (config != nullptr && config[0] == '/') {
            return std::string(config) + "/skimflare/settings.conf";
        }
        const char* home = std::getenv("HOME");
        if (home != nullptr && home[0] != '\0') {
            return std::string(home) + "/.config/skimflare/settings.conf";
        }
    } catch (const std::bad_alloc&) {
    }
    // Running out of memory ends here too; LoadSettings answers an empty path with the defaults,
    // and SaveSettings with false.
    return {};
}

SettingsFileState ReadSettingsFile(const std::string& path, std::string* text) {
    // O_NONBLOCK keeps the open from waiting for a writer if the path is a FIFO; the S_ISREG test
    // below then rejects it.
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        return errno == ENOENT ? SettingsFileState::Missing : SettingsFileState::Unreadable;
    }
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) ||
        static_cast<std::size_t>(info.st_size) > kSettingsFileMaxBytes) {
        close(fd);
        return SettingsFileState::Unreadable;
    }
    bool ok = true;
    try {
        std::string read;
        char block[4096];
        for (;;) {
            const ssize_t got = ::read(fd, block, sizeof block);
            if (got < 0 && errno == EINTR) {
                continue;
            }
            // The size is checked again while reading because the file may grow after fstat.
            if (got < 0 || read.size() + static_cast<std::size_t>(got) > kSettingsFileMaxBytes) {
                ok = false;
                break;
            }
            if (got == 0) {
                break;
            }
            read.append(block, static_cast<std::size_t>(got));
        }
        // *text changes only after a complete read, so a failed one leaves the caller's string
        // alone.
        if (ok) {
            *text = std::move(read);
        }
    } catch (const std::bad_alloc&) {
        ok = false;
    }
    close(fd);
    return ok ? SettingsFileState::Read : SettingsFileState::Unreadable;
}

Settings LoadSettings(const std::string& path, KeyNameCheck knownKey, std::FILE* err) {
    if (path.empty()) {
        return DefaultSettings();
    }
    std::string text;
    switch (ReadSettingsFile(path, &text)) {
    case SettingsFileState::Missing:
        return DefaultSettings();
    case SettingsFileState::Unreadable:
        std::fprintf(err,
                     "skimflare: %s: cannot be read (not a readable file under %zu KB); "
                     "using the default settings\n",
                     path.c_str(), kSettingsFileMaxBytes / 1024);
        return DefaultSettings();
    case SettingsFileState::Read:
        break;
    }
    const SettingsReading reading = ReadSettingsText(text.data(), text.size(), knownKey);
    for (const SettingsComplaint& complaint : reading.complaints) {
        std::fprintf(err, "skimflare: %s:%d: %s\n", path.c_str(), complaint.line,
                     complaint.text.c_str());
    }
    return reading.settings;
}

bool ReplaceSettingsFile(const std::string& path, const std::string& text) {
    try {
        return ReplaceFile(LinkTarget(path), text);
    } catch (const std::bad_alloc&) {
        return false;
    }
}

bool SaveSettings(const std::string& path, const Settings& settings, SettingKeys changed) {
    if (path.empty() || changed == 0) {
        return false;
    }
    std::string text;
    switch (ReadSettingsFile(path, &text)) {
    case SettingsFileState::Unreadable:
        // Stopping here keeps a file that could not be read from being replaced by one holding
        // just the changed settings.
        return false;
    case SettingsFileState::Missing:
        text = kNewFileHeader;
        break;
    case SettingsFileState::Read:
        break;
    }
    std::string updated;
    // If the new text cannot be built, the && keeps the file from being touched.
    return SettingsTextWith(text, settings, changed, &updated) &&
           ReplaceSettingsFile(path, updated);
}
