// The settings file on disk: where it is looked for, what an unreadable one gives, and that
// writing it back replaces it whole or not at all.
#include "settings/settings_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Gives each test a temporary folder of its own. path_ lies in a subfolder that SetUp does not
// make, so a test starts with neither file nor folder.
class SettingsFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A writable array, because mkdtemp puts the name it chose in place of the X's.
        char folder[] = "/tmp/skimflare_settings_XXXXXX";
        ASSERT_NE(mkdtemp(folder), nullptr);
        root_ = folder;
        path_ = (root_ / "skimflare" / "settings.conf").string();
    }
    void TearDown() override { fs::remove_all(root_); }

    // Makes the folder if needed and replaces the file. The stream is a temporary, closed at the
    // end of the statement, so the text is on disk before anything reads it.
    void Write(const std::string& text) {
        fs::create_directories(fs::path(path_).parent_path());
        std::ofstream(path_, std::ios::binary) << text;
    }
    // Reads through a symbolic link to the file behind it. A missing file gives an empty string.
    std::string Contents() const {
        std::ifstream in(path_, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // What LoadSettings says on standard error, and the settings it gives.
    std::string Load(Settings* settings) const {
        // A temporary file stands in for standard error. It must be rewound between writing and
        // reading, and fgets hands over long lines in pieces that are joined again.
        std::FILE* err = std::tmpfile();
        *settings = LoadSettings(path_, nullptr, err);
        std::rewind(err);
        std::string said;
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, err) != nullptr) {
            said += buffer;
        }
        std::fclose(err);
        return said;
    }
    // The temporaries a write may have left beside the file.
    int FilesInFolder() const {
        // Counts every entry, so 1 means the settings file and nothing beside it.
        int count = 0;
        for (const auto& entry : fs::directory_iterator(fs::path(path_).parent_path())) {
            (void)entry;
            ++count;
        }
        return count;
    }

    fs::path root_;
    std::string path_;
};

TEST_F(SettingsFileTest, ThePathFollowsXdgConfigHomeThenHome) {
    struct Case {
        const char* xdg; // nullptr: unset
        const char* home;
        const char* path;
    };
    const Case cases[] = {
        {"/x/config", "/home/p", "/x/config/skimflare/settings.conf"},
        {nullptr, "/home/p", "/home/p/.config/skimflare/settings.conf"},
        {"", "/home/p", "/home/p/.config/skimflare/settings.conf"},
        // A relative XDG_CONFIG_HOME is not to be used.
        {"config", "/home/p", "/home/p/.config/skimflare/settings.conf"},
        {nullptr, nullptr, ""},
    };
    // The values are copied into strings because setenv and unsetenv may invalidate what getenv
    // returned. After that the pointers serve only to tell an unset variable from an empty one.
    const char* savedXdg = std::getenv("XDG_CONFIG_HOME");
    const char* savedHome = std::getenv("HOME");
    const std::string xdg = savedXdg != nullptr ? savedXdg : "";
    const std::string home = savedHome != nullptr ? savedHome : "";
    for (const Case& c : cases) {
        c.xdg != nullptr ? setenv("XDG_CONFIG_HOME", c.xdg, 1) : unsetenv("XDG_CONFIG_HOME");
        c.home != nullptr ? setenv("HOME", c.home, 1) : unsetenv("HOME");
        EXPECT_EQ(SettingsFilePath(), c.path) << (c.xdg ? c.xdg : "(unset)");
    }
    // A variable that was unset is unset again, not left empty, so later tests see the environment
    // they would have had.
    savedXdg != nullptr ? setenv("XDG_CONFIG_HOME", xdg.c_str(), 1) : unsetenv("XDG_CONFIG_HOME");
    savedHome != nullptr ? setenv("HOME", home.c_str(), 1) : unsetenv("HOME");
}

TEST_F(SettingsFileTest, EachBadLineIsOneLineOnStandardErrorAndTheRestIsRead) {
    Write("# mine\nframe-rate = 45\nopponent = hard\nwibble\n");
    Settings settings{};
    const std::string said = Load(&settings);
    EXPECT_EQ(said, "skimflare: " + path_ +
                        ":2: frame-rate '45' is not 30, 60 or display; using 30\n"
                        "skimflare: " +
                        path_ + ":4: 'wibble' is not a 'key = value' line; ignored\n");
    EXPECT_EQ(settings.opponent, OpponentStrength::Hard);
    EXPECT_EQ(settings.frameRate, FrameRate::Gate30);
}

TEST_F(SettingsFileTest, AMissingOrUnreadableFileGivesTheDefaults) {
    Settings settings{};
    // A missing file is normal, as on a first start, and gives no message.
    EXPECT_EQ(Load(&settings), "");
    EXPECT_EQ(SettingValueText(settings, SettingKey::FrameRate), "30");

    // A folder, and a file far larger than settings are, in its place.
    fs::create_directories(path_);
    EXPECT_EQ(Load(&settings), "skimflare: " + path_ +
                                   ": cannot be read (not a readable file under 64 KB); using "
                                   "the default settings\n");
    // Saving must refuse as well, leaving the folder where it is.
    EXPECT_FALSE(SaveSettings(path_, DefaultSettings(), SettingBit(SettingKey::Window)));
    EXPECT_TRUE(fs::is_directory(path_));
    fs::remove(path_);
    // The first line is 16 bytes, so the file is 16 over the limit. It holds a good setting, yet
    // the opponent stays Normal: a file that is too large is refused whole, not read up to the
    // limit.
    Write("opponent = hard\n" + std::string(kSettingsFileMaxBytes, '#'));
    EXPECT_NE(Load(&settings), "");
    EXPECT_EQ(settings.opponent, OpponentStrength::Normal);
    // It is not the game's to cut down.
    Settings windowed = DefaultSettings();
    windowed.windowed = true;
    EXPECT_FALSE(SaveSettings(path_, windowed, SettingBit(SettingKey::Window)));
    EXPECT_EQ(fs::file_size(path_), kSettingsFileMaxBytes + 16);
}

TEST_F(SettingsFileTest, SavingMakesTheFileAndKeepsWhatThePlayerWrote) {
    Settings settings = DefaultSettings();
    settings.windowed = true;
    // Differs from the default too, but its bit is not passed to the first save, so it must not be
    // written there.
    settings.opponent = OpponentStrength::Hard;
    // No folder yet: it is made, and the new file says what it is.
    ASSERT_TRUE(SaveSettings(path_, settings, SettingBit(SettingKey::Window)));
    const std::string made = Contents();
    // The last 14 characters are the window line with the newline before it and its own, which
    // shows that the line stands alone at the end.
    EXPECT_EQ(made.substr(made.size() - 14), "\nwindow = yes\n");
    EXPECT_EQ(made[0], '#');
    EXPECT_EQ((fs::status(path_).permissions() & fs::perms::all),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                  fs::perms::others_read);

    // The window line says no while settings has yes. Only the Opponent bit is passed, so that
    // line and the bad frame rate stay as written and one line is added.
    Write("# by hand\nfuture-setting = 3\nwindow = no\nframe-rate = 45\n");
    // Narrower than what a new file gets, so the check below shows that replacing the file keeps
    // its permissions.
    chmod(path_.c_str(), 0600);
    ASSERT_TRUE(SaveSettings(path_, settings, SettingBit(SettingKey::Opponent)));
    EXPECT_EQ(Contents(),
              "# by hand\nfuture-setting = 3\nwindow = no\nframe-rate = 45\nopponent = hard\n");
    EXPECT_EQ((fs::status(path_).permissions() & fs::perms::all),
              fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(FilesInFolder(), 1);
}

TEST_F(SettingsFileTest, ALinkedFileIsReplacedBehindItsLink) {
    fs::create_directories(root_ / "dotfiles");
    const fs::path target = root_ / "dotfiles" / "skimflare.conf";
    std::ofstream(target) << "# kept in a repository\n";
    fs::create_directories(fs::path(path_).parent_path());
    // The settings path is now a link to a file in another folder. A save that renamed a new file
    // over path_ would turn the link into a plain file and leave the target as it was.
    fs::create_symlink(target, path_);
    Settings settings = DefaultSettings();
    settings.sharp = true;
    ASSERT_TRUE(SaveSettings(path_, settings, SettingBit(SettingKey::Sharp)));
    EXPECT_TRUE(fs::is_symlink(path_));
    EXPECT_EQ(Contents(), "# kept in a repository\nsharp = yes\n");
}

// A write that fails half way (here the file size limit, as a full disk would) leaves the old
// file whole and no temporary behind.
TEST_F(SettingsFileTest, AFailedWriteLeavesTheOldFileWhole) {
    const std::string old = "# the player's\nwindow = no\n";
    Write(old);
    // 20016 bytes, well over the 4096 allowed below, so the write fails part of the way through.
    const std::string huge = "# " + std::string(20000, 'x') + "\nwindow = yes\n";

    struct rlimit saved {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Going over the file size limit raises SIGXFSZ, which by default ends the process. Ignored,
    // it lets the write return an error that ReplaceSettingsFile can report.
    void (*savedHandler)(int) = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    // Only the soft limit is lowered, because a process without privileges cannot raise its hard
    // limit again.
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool wrote = ReplaceSettingsFile(path_, huge);
    // The limit holds for the whole process, so it is lifted before the checks, which may have
    // output of their own to write.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, savedHandler);

    EXPECT_FALSE(wrote);
    EXPECT_EQ(Contents(), old);
    // The half-written temporary must be gone, not just unused.
    EXPECT_EQ(FilesInFolder(), 1);
    // Without the limit the same write goes through.
    EXPECT_TRUE(ReplaceSettingsFile(path_, huge));
    EXPECT_EQ(Contents(), huge);
    EXPECT_EQ(FilesInFolder(), 1);
}

} // namespace
