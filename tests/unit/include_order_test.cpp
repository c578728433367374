// The one-way include order of the game's folders, read from the source tree itself:
// resources/ and platform/ -> common/ -> render/, audio/, input/, hud/ -> game/ -> replay/ ->
// settings/ -> shell/. A folder includes itself and folders to its left only; folders side by
// side (resources/ and platform/; render/, audio/, input/ and hud/) do not include each other,
// and game/ includes nothing of platform/: the match is handed its input and its time. tools/,
// tests/, bench/ and fuzz/ may include anything. Inside platform/, the code that calls the
// libraries (platform/native/) includes the library-free interfaces beside it, never the other
// way round, and only it (with the tools' and tests' hidden window, platform/offscreen/)
// includes a library's own headers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// A folder's place in the order: it may include a folder of a lower step, never one of its own
// step or a higher one (other than itself).
const std::map<std::string, int>& LayerSteps() {
    static const std::map<std::string, int> steps = {
        {"resources", 0}, {"platform", 0}, {"common", 1}, {"render", 2},
        {"audio", 2},     {"input", 2},    {"hud", 2},    {"game", 3},
        {"replay", 4},    {"settings", 5}, {"shell", 6},
    };
    return steps;
}

// Edges the order would allow that are kept shut: the match reads no device, no clock and no
// key code of the platform's, only what its frame hands it.
bool KeptApart(const std::string& folder, const std::string& included) {
    return folder == "game" && included == "platform";
}

// platform/native/ calls SDL, FluidSynth and espeak-ng for the game; platform/offscreen/ is the
// hidden GL window only tools and tests link.
bool IsNativeSide(const std::string& where) {
    return where.rfind("platform/native/", 0) == 0 || where.rfind("platform/offscreen/", 0) == 0;
}

// One line of a layered folder that breaks the order, as "file:line: what".
std::vector<std::string> IncludeOrderViolations(const fs::path& root) {
    static const std::regex include(R"(^\s*#\s*include\s*"([^"]*)\")");
    std::vector<std::string> violations;
    for (const auto& [folder, step] : LayerSteps()) {
        if (!fs::is_directory(root / folder)) {
            continue;
        }
        std::vector<fs::path> files;
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            if (entry.is_regular_file()) {
                files.push_back(entry.path());
            }
        }
        std::sort(files.begin(), files.end());
        for (const fs::path& file : files) {
            std::ifstream in(file);
            std::string text;
            int lineNumber = 0;
            const std::string where = fs::relative(file, root).generic_string();
            while (std::getline(in, text)) {
                ++lineNumber;
                std::smatch match;
                if (!std::regex_search(text, match, include)) {
                    continue;
                }
                const std::string target = match[1].str();
                const std::string at = where + ":" + std::to_string(lineNumber) + ": ";
                const std::size_t slash = target.find('/');
                if (slash == std::string::npos || target.find("..") != std::string::npos) {
                    violations.push_back(at + "\"" + target +
                                         "\" does not name its folder from the top of the tree");
                    continue;
                }
                const std::string included = target.substr(0, slash);
                if (included == folder) {
                    if (IsNativeSide(where) || target.rfind("platform/native/", 0) != 0) {
                        continue;
                    }
                    violations.push_back(at + "platform/ includes platform/native/ (\"" + target +
                                         "\"): the interfaces never reach into the library side");
                    continue;
                }
                if (KeptApart(folder, included)) {
                    violations.push_back(at + folder + "/ includes " + included + "/ (\"" + target +
                                         "\"), which it never does");
                    continue;
                }
                const auto layer = LayerSteps().find(included);
                if (layer == LayerSteps().end() || layer->second >= step) {
                    violations.push_back(at + folder + "/ includes " + included + "/ (\"" + target +
                                         "\"), against the order");
                }
            }
        }
    }
    return violations;
}

// One include of a library's own header outside the native side, as "file:line: what".
std::vector<std::string> LibraryIncludeViolations(const fs::path& root) {
    static const std::regex library(R"(^\s*#\s*include\s*<(SDL|fluidsynth|espeak|X11/)[^>]*>)");
    std::vector<std::string> violations;
    for (const auto& [folder, step] : LayerSteps()) {
        if (!fs::is_directory(root / folder)) {
            continue;
        }
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            const std::string where = fs::relative(entry.path(), root).generic_string();
            if (!entry.is_regular_file() || IsNativeSide(where)) {
                continue;
            }
            std::ifstream in(entry.path());
            std::string text;
            int lineNumber = 0;
            while (std::getline(in, text)) {
                ++lineNumber;
                std::smatch match;
                if (std::regex_search(text, match, library)) {
                    violations.push_back(where + ":" + std::to_string(lineNumber) + ": " +
                                         match[0].str() + " outside platform/native/");
                }
            }
        }
    }
    std::sort(violations.begin(), violations.end());
    return violations;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\n";
    }
    return text;
}

TEST(IncludeOrderTest, TheGamesFoldersIncludeOnlyToTheirLeft) {
    const fs::path root = SKIMFLARE_SOURCE_DIR;
    ASSERT_TRUE(fs::is_regular_file(root / "game" / "game.h")) << root;
    const std::vector<std::string> violations = IncludeOrderViolations(root);
    EXPECT_TRUE(violations.empty()) << Joined(violations);
}

TEST(IncludeOrderTest, OnlyTheNativeSideIncludesTheLibraries) {
    const fs::path root = SKIMFLARE_SOURCE_DIR;
    ASSERT_TRUE(fs::is_directory(root / "platform" / "native")) << root;
    const std::vector<std::string> violations = LibraryIncludeViolations(root);
    EXPECT_TRUE(violations.empty()) << Joined(violations);
}

// The checker itself on a tree of a few files, with one of each kind of fault.
class IncludeOrderFixtureTest : public ::testing::Test {
  protected:
    void SetUp() override {
        char folder[] = "/tmp/skimflare_includes_XXXXXX";
        ASSERT_NE(mkdtemp(folder), nullptr);
        root_ = folder;
    }
    void TearDown() override { fs::remove_all(root_); }
    void Write(const std::string& name, const std::string& text) {
        fs::create_directories((root_ / name).parent_path());
        std::ofstream(root_ / name) << text;
    }

    fs::path root_;
};

TEST_F(IncludeOrderFixtureTest, NamesTheFileTheLineAndTheEdge) {
    Write("common/vec.h", "#pragma once\n#include \"platform/clock.h\"\n#include <cmath>\n");
    Write("game/game.cpp", "#include \"game/game.h\"\n#include \"render/model.h\"\n"
                           "#include \"common/vec.h\"\n#include \"platform/clock.h\"\n"
                           "// #include \"shell/main.h\" in a comment is not an include\n"
                           "  #  include \"shell/loop.h\"\n");
    Write("render/model.h", "#include \"audio/mixer.h\"\n");
    Write("platform/clock.cpp", "#include \"platform/clock.h\"\n#include \"common/vec.h\"\n");
    Write("platform/testing/fake.cpp", "#include \"resources/resources.h\"\n");
    Write("platform/timer.cpp", "#include \"platform/timer.h\"\n"
                                "#include \"platform/native/window_internal.h\"\n");
    Write("platform/native/window.cpp", "#include \"platform/window.h\"\n"
                                        "#include \"platform/native/window_internal.h\"\n"
                                        "#include <SDL.h>\n");
    Write("resources/icon.cpp", "#include \"platform/paths.h\"\n");
    Write("hud/hud.cpp", "#include \"hud.h\"\n#include \"hud/../game/game.h\"\n"
                         "#include \"tests/support/x.h\"\n");
    Write("shell/main.cpp", "#include \"resources/resources.h\"\n#include \"game/game.h\"\n"
                            "#include \"platform/clock.h\"\n");
    Write("settings/file.cpp", "#include \"replay/recording.h\"\n#include \"shell/main.h\"\n");
    Write("tools/gen.cpp", "#include \"shell/main.h\"\n");
    Write("tests/unit/t.cpp", "#include \"shell/main.h\"\n");

    const std::vector<std::string> expected = {
        "game/game.cpp:4: game/ includes platform/ (\"platform/clock.h\"), which it never does",
        "game/game.cpp:6: game/ includes shell/ (\"shell/loop.h\"), against the order",
        "hud/hud.cpp:1: \"hud.h\" does not name its folder from the top of the tree",
        "hud/hud.cpp:2: \"hud/../game/game.h\" does not name its folder from the top of the tree",
        "hud/hud.cpp:3: hud/ includes tests/ (\"tests/support/x.h\"), against the order",
        "platform/clock.cpp:2: platform/ includes common/ (\"common/vec.h\"), against the order",
        "platform/testing/fake.cpp:1: platform/ includes resources/ "
        "(\"resources/resources.h\"), against the order",
        "platform/timer.cpp:2: platform/ includes platform/native/ "
        "(\"platform/native/window_internal.h\"): the interfaces never reach into the library side",
        "render/model.h:1: render/ includes audio/ (\"audio/mixer.h\"), against the order",
        "resources/icon.cpp:1: resources/ includes platform/ (\"platform/paths.h\"), against the "
        "order",
        "settings/file.cpp:2: settings/ includes shell/ (\"shell/main.h\"), against the order",
    };
    std::vector<std::string> found = IncludeOrderViolations(root_);
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, expected) << Joined(found);
}

TEST_F(IncludeOrderFixtureTest, NamesEveryLibraryHeaderOutsideTheNativeSide) {
    Write("platform/native/audio_device.cpp", "#include <SDL.h>\n#include <fluidsynth.h>\n");
    Write("platform/offscreen/context.cpp", "#include <SDL.h>\n");
    Write("platform/wave_out.cpp", "#include \"platform/wave_out.h\"\n#include <SDL_audio.h>\n");
    Write("audio/speech.cpp", "#include <cstdio>\n  #  include <espeak-ng/speak_lib.h>\n");
    Write("hud/text.cpp", "#include <X11/Xlib.h>\n// #include <SDL_ttf.h> in a comment\n");
    Write("tests/unit/t.cpp", "#include <SDL.h>\n");

    const std::vector<std::string> expected = {
        "audio/speech.cpp:2:   #  include <espeak-ng/speak_lib.h> outside platform/native/",
        "hud/text.cpp:1: #include <X11/Xlib.h> outside platform/native/",
        "platform/wave_out.cpp:2: #include <SDL_audio.h> outside platform/native/",
    };
    EXPECT_EQ(LibraryIncludeViolations(root_), expected);
}

} // namespace
