// The media path rule and the error box text.
#include "common/media_path.h"
#include "common/show_error.h"
#include "platform/dialog.h"
#include "platform/dialog_backend.h"
#include "platform/paths.h"
#include "platform/paths_backend.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Only the pointer is kept, so the string behind it must live until MediaPathFor returns; a
// temporary in the call's arguments does.
const char* g_fakePath = "";
bool FakePath(char* out, std::size_t size) {
    std::strncpy(out, g_fakePath, size - 1);
    // strncpy writes no terminator when the source fills the space, so a path that is cut needs
    // this one.
    out[size - 1] = '\0';
    // An empty fake path stands for a system that cannot name its executable: the backend then
    // reports failure.
    return g_fakePath[0] != '\0';
}
constexpr ExecutablePathBackend kFakePathBackend{FakePath};

// MediaPath as it answers for a game at exePath; installedRelative replaces the configured
// layout when given.
std::string MediaPathFor(const char* exePath, const char* file,
                         const char* installedRelative = nullptr) {
    g_fakePath = exePath;
    const ExecutablePathBackend* previous = SetExecutablePathBackend(&kFakePathBackend);
    char out[kMaxPath];
    if (installedRelative != nullptr) {
        MediaPathForLayout(out, installedRelative, file);
    } else {
        MediaPath(out, file);
    }
    // The previous backend goes back before returning, so each call stands alone and
    // TheRealExecutableHasAFolder meets the real one.
    SetExecutablePathBackend(previous);
    return out;
}

// The folder is all that comes before the last separator. For "/skimflare" that is nothing, which
// leaves "/media/cars.mid".
TEST(MediaPathTest, BuildsThePathBesideTheExecutable) {
    EXPECT_EQ(MediaPathFor("/opt/skimflare/skimflare", "ball.a3f"),
              "/opt/skimflare/media/ball.a3f");
    EXPECT_EQ(MediaPathFor("/skimflare", "cars.mid"), "/media/cars.mid");
}

TEST(MediaPathTest, WithoutAnExecutablePathTheFolderIsEmpty) {
    EXPECT_EQ(MediaPathFor("", "ball.a3f"), "/media/ball.a3f");
    EXPECT_EQ(MediaPathFor("skimflare", "ball.a3f"), "skimflare/media/ball.a3f")
        << "a path without a separator stays whole";
}

TEST(MediaPathTest, AVeryLongNameIsCutNeverOverrun) {
    std::string longName(400, 'n');
    // One character of the buffer is kept for the terminator, so the longest result is kMaxPath -
    // 1.
    EXPECT_EQ(MediaPathFor("/opt/skimflare", longName.c_str()).size(), kMaxPath - 1);
}

TEST(MediaPathTest, AnExecutablePathBeyondTheBufferIsCutBeforeTheFolderIsTaken) {
    // Cut to 259 characters, the path keeps only its leading separator: the folder is empty.
    std::string exe = "/" + std::string(400, 'd') + "/skimflare";
    EXPECT_EQ(MediaPathFor(exe.c_str(), "ball.a3f"), "/media/ball.a3f");
}

TEST(MediaPathTest, TheRealExecutableHasAFolder) {
    char out[kMaxPath];
    MediaPath(out, "x.bmp");
    std::string path = out;
    // The last match must sit exactly at the end, so this is an ends-with test.
    EXPECT_EQ(path.rfind("/media/x.bmp"), path.size() - std::strlen("/media/x.bmp"));
    // Something must come before the suffix, so the folder is not empty. This also rules out a
    // path one character too short, where the subtraction above would wrap to npos and equal a
    // failed search.
    EXPECT_GT(path.size(), std::strlen("/media/x.bmp"));
}

// A scratch folder holding a build layout (game beside media/) and an installed one
// (games/ beside share/games/skimflare/media), made and removed by each test.
class MediaFolderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the X's, so this must be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/skimflare-media-XXXXXX";
        // A fatal failure here skips the test body, where an empty root_ would make MakeFolder
        // work from the root of the file system.
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root_ = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(root_); }
    void MakeFolder(const std::string& relative) {
        std::filesystem::create_directories(root_ + "/" + relative);
    }
    std::string root_;
};

// From usr/games the installed layout's "../share" leads to usr/share, and the expected path has
// the ".." already resolved.
TEST_F(MediaFolderTest, InstalledGameFindsTheSharedDataFolder) {
    MakeFolder("usr/games");
    MakeFolder("usr/share/games/skimflare/media");
    EXPECT_EQ(MediaPathFor((root_ + "/usr/games/skimflare").c_str(), "ball.a3f"),
              root_ + "/usr/share/games/skimflare/media/ball.a3f");
}

TEST_F(MediaFolderTest, AFolderBesideTheExecutableComesFirst) {
    MakeFolder("usr/games/media");
    MakeFolder("usr/share/games/skimflare/media");
    EXPECT_EQ(MediaPathFor((root_ + "/usr/games/skimflare").c_str(), "ball.a3f"),
              root_ + "/usr/games/media/ball.a3f");
}

// Even with no folder to find, the answer is a full path, the one beside the executable.
TEST_F(MediaFolderTest, WithNeitherFolderThePathBesideTheExecutableIsNamed) {
    MakeFolder("usr/games");
    EXPECT_EQ(MediaPathFor((root_ + "/usr/games/skimflare").c_str(), "ball.a3f"),
              root_ + "/usr/games/media/ball.a3f");
}

TEST_F(MediaFolderTest, TheInstalledFolderIsFoundFromARelocatedPrefix) {
    // Another layout (bin/ beside share/skimflare) and a prefix moved after installing.
    MakeFolder("moved/bin");
    MakeFolder("moved/share/skimflare/media");
    EXPECT_EQ(MediaPathFor((root_ + "/moved/bin/skimflare").c_str(), "cars.mid",
                           "../share/skimflare/media"),
              root_ + "/moved/share/skimflare/media/cars.mid");
}

TEST(MediaPathTest, TheBuildsInstalledFolderIsTheDebianGamesLayout) {
    EXPECT_STREQ(InstalledMediaRelativePath(), "../share/games/skimflare/media");
}

// The unnamed namespace keeps this list and its recorder apart from those of the same name in the
// command line tests.
std::vector<std::string> g_boxes;
void RecordBox(const char* caption, const char* text) {
    g_boxes.push_back(std::string(caption) + "|" + text);
}
constexpr DialogBackend kRecordBoxBackend{RecordBox};

TEST(ShowErrorTest, ComposesMessageSubjectAndTailInAnErrorBox) {
    g_boxes.clear();
    const DialogBackend* previous = SetDialogBackend(&kRecordBoxBackend);
    ShowError("Could not open file:", "/x/media/ball.a3f");
    SetDialogBackend(previous);
    // Must be an ASSERT, since the next check reads the first entry.
    ASSERT_EQ(g_boxes.size(), 1u);
    EXPECT_EQ(g_boxes[0],
              "ERROR|Could not open file: /x/media/ball.a3f The application will continue.");
}

TEST(ShowErrorTest, TextIsCutToTheBufferNotOverrun) {
    std::string subject(1000, 's');
    char text[kErrorTextSize];
    FormatErrorText(text, "Bad model:", subject.c_str());
    EXPECT_EQ(std::strlen(text), kErrorTextSize - 1);
    // A match at position 0 is a starts-with test: the cut takes the end of the text and keeps the
    // message and the start of the subject.
    EXPECT_EQ(std::string(text).rfind("Bad model: sss", 0), 0u);
}

} // namespace
