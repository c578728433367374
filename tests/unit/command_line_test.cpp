// The command line: which action each argument list gives, and its exit code; the version it
// prints, which the About box names too.
#include "platform/dialog.h"
#include "platform/dialog_backend.h"
#include "resources/resources.h"
#include "shell/command_line.h"
#include "shell/game_window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct LineCase {
    std::vector<const char*> arguments; // after the program name
    CommandLineAction action;
    bool windowed;
    const char* badOption;
    int exitCode;
};

TEST(CommandLineTest, EachArgumentListGivesItsAction) {
    const LineCase cases[] = {
        {{}, CommandLineAction::Play, false, nullptr, 0},
        {{"--window"}, CommandLineAction::Play, true, nullptr, 0},
        {{"--window", "--window"}, CommandLineAction::Play, true, nullptr, 0},
        {{"--help"}, CommandLineAction::ShowHelp, false, nullptr, 0},
        {{"-h"}, CommandLineAction::ShowHelp, false, nullptr, 0},
        {{"--version"}, CommandLineAction::ShowVersion, false, nullptr, 0},
        {{"--window", "--version"}, CommandLineAction::ShowVersion, true, nullptr, 0},
        {{"--help", "--bogus"}, CommandLineAction::ShowHelp, false, nullptr, 0},
        {{"--fullscreen"}, CommandLineAction::Refuse, false, "--fullscreen", 2},
        {{"--window", "extra"}, CommandLineAction::Refuse, true, "extra", 2},
        {{"-"}, CommandLineAction::Refuse, false, "-", 2},
        {{"--Window"}, CommandLineAction::Refuse, false, "--Window", 2},
        {{"--record", "a.skr"}, CommandLineAction::Play, false, nullptr, 0},
        {{"--window", "--replay", "a.skr"}, CommandLineAction::Play, true, nullptr, 0},
        {{"--timedemo", "a.skr", "--window"}, CommandLineAction::Play, true, nullptr, 0},
        {{"--replay"}, CommandLineAction::Refuse, false, "--replay", 2},
        {{"--replay", ""}, CommandLineAction::Refuse, false, "--replay", 2},
        {{"--timedemo", "--window"}, CommandLineAction::Refuse, false, "--timedemo", 2},
        {{"--record", "a.skr", "--replay", "b.skr"},
         CommandLineAction::Refuse,
         false,
         "--replay",
         2},
        {{"--help", "--replay"}, CommandLineAction::ShowHelp, false, nullptr, 0},
        {{"--timedemo", "a.skr", "--frame-times", "t.txt"},
         CommandLineAction::Play,
         false,
         nullptr,
         0},
        {{"--frame-times", "t.txt", "--timedemo", "a.skr"},
         CommandLineAction::Play,
         false,
         nullptr,
         0},
        {{"--replay", "a.skr", "--frame-times", "t.txt"},
         CommandLineAction::Refuse,
         false,
         "--frame-times",
         2},
        {{"--frame-times", "t.txt"}, CommandLineAction::Refuse, false, "--frame-times", 2},
        {{"--timedemo", "a.skr", "--frame-times"},
         CommandLineAction::Refuse,
         false,
         "--frame-times",
         2},
    };
    for (const LineCase& c : cases) {
        std::vector<const char*> argv = {"skimflare"};
        argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
        std::string shown;
        for (const char* a : c.arguments) {
            shown += std::string(" ") + a;
        }
        const CommandLine line = ParseCommandLine(static_cast<int>(argv.size()), argv.data());
        EXPECT_EQ(line.action, c.action) << shown;
        EXPECT_EQ(line.windowed, c.windowed) << shown;
        EXPECT_STREQ(line.badOption, c.badOption) << shown;
        EXPECT_EQ(CommandLineExitCode(line), c.exitCode) << shown;
    }
}

std::string Printed(void (*print)(std::FILE*)) {
    char* text = nullptr;
    size_t size = 0;
    std::FILE* out = open_memstream(&text, &size);
    print(out);
    std::fclose(out);
    std::string result(text, size);
    free(text);
    return result;
}

TEST(CommandLineTest, ARecordingOptionTakesTheFileAfterIt) {
    struct ModeCase {
        std::vector<const char*> arguments;
        MatchMode mode;
        const char* recording;
    };
    const ModeCase cases[] = {
        {{}, MatchMode::Live, nullptr},
        {{"--window"}, MatchMode::Live, nullptr},
        {{"--record", "new.skr"}, MatchMode::Record, "new.skr"},
        {{"--replay", "./-odd.skr", "--window"}, MatchMode::Replay, "./-odd.skr"},
        {{"--timedemo", "match.skr"}, MatchMode::Timedemo, "match.skr"},
    };
    for (const ModeCase& c : cases) {
        std::vector<const char*> argv = {"skimflare"};
        argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
        const CommandLine line = ParseCommandLine(static_cast<int>(argv.size()), argv.data());
        EXPECT_EQ(line.mode, c.mode) << argv.size();
        EXPECT_STREQ(line.recording, c.recording) << argv.size();
    }
}

TEST(CommandLineTest, ARefusedRecordingOptionSaysWhyInOneLine) {
    struct HintCase {
        std::vector<const char*> arguments;
        const char* hint;
    };
    const HintCase cases[] = {
        {{"--replay"}, "skimflare: option '--replay' needs a file name; try 'skimflare --help'\n"},
        {{"--record", "a", "--timedemo", "b"},
         "skimflare: '--timedemo' comes after another of --record, --replay and --timedemo; give "
         "one; try 'skimflare --help'\n"},
        {{"--bogus"}, "skimflare: unknown option '--bogus'; try 'skimflare --help'\n"},
    };
    for (const HintCase& c : cases) {
        std::vector<const char*> argv = {"skimflare"};
        argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
        const CommandLine line = ParseCommandLine(static_cast<int>(argv.size()), argv.data());
        char* text = nullptr;
        size_t size = 0;
        std::FILE* out = open_memstream(&text, &size);
        PrintUsageHint(out, line);
        std::fclose(out);
        EXPECT_EQ(std::string(text, size), c.hint);
        free(text);
    }
}

TEST(CommandLineTest, TheUsageHintIsOneLineNamingTheOption) {
    char* text = nullptr;
    size_t size = 0;
    std::FILE* out = open_memstream(&text, &size);
    PrintUsageHint(out, "--bogus");
    std::fclose(out);
    const std::string hint(text, size);
    free(text);
    EXPECT_EQ(hint, "skimflare: unknown option '--bogus'; try 'skimflare --help'\n");
}

TEST(CommandLineTest, SharpGoesWithEitherWayOfPlaying) {
    struct Case {
        std::vector<const char*> arguments;
        bool windowed;
        bool sharp;
    };
    const Case cases[] = {
        {{}, false, false},
        {{"--sharp"}, false, true},
        {{"--window", "--sharp"}, true, true},
        {{"--sharp", "--window"}, true, true},
    };
    for (const Case& c : cases) {
        std::vector<const char*> argv = {"skimflare"};
        argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
        const CommandLine line = ParseCommandLine(static_cast<int>(argv.size()), argv.data());
        EXPECT_EQ(line.action, CommandLineAction::Play);
        EXPECT_EQ(line.windowed, c.windowed);
        EXPECT_EQ(line.sharp, c.sharp);
    }
}

TEST(CommandLineTest, HelpNamesEveryOptionAndVersionIsTheProjects) {
    const std::string help = Printed(PrintHelp);
    for (const char* option : {"--window", "--sharp", "--help", "--version", "Alt+Enter",
                               "--record FILE", "--replay FILE", "--timedemo FILE"}) {
        EXPECT_NE(help.find(option), std::string::npos) << option;
    }
    for (const char* control : {"game pad", "Start is P", "keyboard focus", "pointer"}) {
        EXPECT_NE(help.find(control), std::string::npos) << control;
    }
    EXPECT_EQ(Printed(PrintVersion), "skimflare " SKIMFLARE_VERSION "\n");
}

std::vector<std::string> g_boxes;
void RecordBox(const char* caption, const char* text) {
    g_boxes.push_back(std::string(caption) + ": " + text);
}
constexpr DialogBackend kRecordedBoxes{RecordBox};

TEST(CommandLineTest, TheAboutBoxNamesTheVersionThatVersionPrints) {
    LoadResourceString(kStringTitle, g_windowState.titleText, sizeof g_windowState.titleText);
    g_boxes.clear();
    const DialogBackend* previous = SetDialogBackend(&kRecordedBoxes);
    HandleCommand(nullptr, 0, kCommandAbout, 0);
    SetDialogBackend(previous);
    const std::string printed = Printed(PrintVersion);
    ASSERT_EQ(printed.rfind("skimflare ", 0), 0u) << printed;
    const std::string version = printed.substr(10, printed.size() - 11);
    EXPECT_FALSE(version.empty());
    EXPECT_EQ(g_boxes, std::vector<std::string>{"About: Skimflare " + version});
}

} // namespace
