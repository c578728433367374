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

// Gives the game a made-up executable path through a replaced backend and checks which media path
// comes out of it. Where the choice depends on folders that exist, a fixture makes real ones under
// /tmp. The error box tests record the box through a dialog backend in the same way. Both backends
// are global state, so they are put back as soon as the call under test returns.
const char* g_fakePath = "";
// strncpy writes no terminator when the path fills the space, so the last byte is set by hand. A
// path that was cut still returns true; only an empty one returns false, which stands for a path
// that could not be found.
bool FakePath(char* out, std::size_t size) {
    std::strncpy(out, g_fakePath, size - 1);
    out[size - 1] = '\0';
    return g_fakePath[0] != '\0';
}
constexpr ExecutablePathBackend kFakePathBackend{FakePath};

// MediaPath as it answers for a game at exePath; installedRelative replaces the configured
// layout when given.
std::string MediaPathFor(const char* exePath, const char* file,
                         const char* installedRelative = nullptr) {
    // Only the pointer is kept, so the text must live until the path is built. A temporary's
    // c_str() in the caller's expression does.
    g_fakePath = exePath;
    const ExecutablePathBackend* previous = SetExecutablePathBackend(&kFakePathBackend);
    const std::string out = installedRelative != nullptr
                                ? MediaPathForLayout(installedRelative, file)
                                : MediaPath(file);
    SetExecutablePathBackend(previous);
    return out;
}

// The folder is what stands before the last slash. For "/skimflare" that is nothing, which leaves
// "/media/cars.mid".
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

// An install folder or a name of any length gives its whole path, never one cut short.
TEST(MediaPathTest, LongFoldersAndNamesAreKeptWhole) {
    struct Case {
        std::string exe;
        std::string name;
    };
    // deep has 244 characters and deeper 646. With deep the executable's path is 254 long and the
    // media path 259, so the result can outgrow the path it came from.
    const std::string deep = "/" + std::string(243, 'd');
    const std::string deeper = deep + "/" + std::string(200, 'e') + "/" + std::string(200, 'f');
    for (const Case& c :
         {Case{deep + "/skimflare", "ball.a3f"}, Case{deeper + "/skimflare", "ball.a3f"},
          Case{"/opt/skimflare/skimflare", std::string(400, 'n')},
          Case{"/" + std::string(5000, 'x') + "/skimflare", "cars.mid"}}) {
        const std::string folder = c.exe.substr(0, c.exe.rfind('/'));
        EXPECT_EQ(MediaPathFor(c.exe.c_str(), c.name.c_str()), folder + "/media/" + c.name)
            << c.exe.size() << " characters";
    }
}

TEST(MediaPathTest, TheRealExecutableHasAFolder) {
    // No backend is set, so this asks for the path of the running test program. The first check
    // wants the text at the very end, the second wants something in front of it.
    const std::string path = MediaPath("x.bmp");
    EXPECT_EQ(path.rfind("/media/x.bmp"), path.size() - std::strlen("/media/x.bmp"));
    EXPECT_GT(path.size(), std::strlen("/media/x.bmp"));
}

// A scratch folder holding a build layout (game beside media/) and an installed one
// (games/ beside share/games/skimflare/media), made and removed by each test.
class MediaFolderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp writes the final name over the X's, so this must be an array of its own and not
        // a pointer to a literal.
        char pattern[] = "/tmp/skimflare-media-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root_ = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(root_); }
    // Makes missing parents as well and accepts folders that are already there, so two calls can
    // share "usr".
    void MakeFolder(const std::string& relative) {
        std::filesystem::create_directories(root_ + "/" + relative);
    }
    std::string root_;
};

// The layout is taken from the executable's folder: "../share/games/skimflare/media" seen from
// usr/games is usr/share/games/skimflare/media, with the ".." gone from the answer. The file
// itself is never made; the folder decides.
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

// A path comes back even though nothing exists there.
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

// The installed game test above relies on this same layout through MediaPath, so a build
// configured otherwise fails both.
TEST(MediaPathTest, TheBuildsInstalledFolderIsTheDebianGamesLayout) {
    EXPECT_STREQ(InstalledMediaRelativePath(), "../share/games/skimflare/media");
}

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
    // Must hold before the first box is read, as an empty list has no element 0.
    ASSERT_EQ(g_boxes.size(), 1u);
    EXPECT_EQ(g_boxes[0],
              "ERROR|Could not open file: /x/media/ball.a3f The application will continue.");
}

// ErrorText composes the text without showing a box, here with a subject of 1016 characters.
TEST(ShowErrorTest, ALongPathIsShownWhole) {
    const std::string subject = "/" + std::string(1000, 's') + "/media/ball.a3f";
    EXPECT_EQ(ErrorText("Bad model:", subject.c_str()),
              "Bad model: " + subject + " The application will continue.");
}

} // namespace
