// The command line: which action each argument list gives, and its exit code; the version it
// prints, which the About box names too.
#include "platform/dialog.h"
#include "platform/dialog_backend.h"
#include "resources/resources.h"
#include "settings/settings_text.h"
#include "shell/command_line.h"
#include "shell/game_window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Feeds argument lists to ParseCommandLine and compares the CommandLine it returns: the action,
// the settings, the recording mode and the option named in a refusal. That same result then goes
// on to CommandLineExitCode, PrintUsageHint or ApplyCommandLine, so a case follows a line from its
// words to what the player gets. The printing functions write to a FILE*, which lets the tests
// catch their text in a memory stream. The About box is caught by a dialog backend that records
// boxes in place of showing them.
struct LineCase {
    std::vector<const char*> arguments; // after the program name
    CommandLineAction action;
    bool windowed;
    // Stays nullptr unless the line is refused. EXPECT_STREQ takes two null pointers as equal and
    // a null against a text as a failure, so accepted lines are checked for it too.
    const char* badOption;
    int exitCode;
};

// Arguments count from left to right, and the first one that settles the action ends the matter:
// "--help --bogus" shows help, while "--window extra" is refused with windowed already true. A
// recording option needs a file name, and neither an empty one nor a word such as "--window" will
// do, so the option itself is named as the bad one. "--frame-times" goes with "--timedemo" in
// either order, but is refused alone or with "--replay". A refusal exits with 2, the other actions
// with 0.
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
        // The program's name fills argv[0], as main would get it, and counts in the size passed
        // on. The list has no closing nullptr, so the parser has to stop at the count.
        std::vector<const char*> argv = {"skimflare"};
        argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
        std::string shown;
        for (const char* a : c.arguments) {
            shown += std::string(" ") + a;
        }
        const CommandLine line = ParseCommandLine(static_cast<int>(argv.size()), argv.data());
        EXPECT_EQ(line.action, c.action) << shown;
        EXPECT_EQ(line.settings.windowed, c.windowed) << shown;
        EXPECT_STREQ(line.badOption, c.badOption) << shown;
        EXPECT_EQ(CommandLineExitCode(line), c.exitCode) << shown;
    }
}

// Returns what a printing function writes. The stream allocates the buffer itself, and text and
// size are only sure to be up to date after fclose, so the order is close, copy, then free.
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

// The word after the option is its file, and reading goes on behind it. A name that begins with a
// dash can be given through its folder, as "./-odd.skr" shows, and is kept as written. Without a
// recording option the mode is Live and the recording is nullptr.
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

// Three reasons for a refusal have three wordings: a missing file name, a second recording option
// and an unknown option. With "--record a --timedemo b" the hint names the later option, the one
// at which the line was refused. The texts are compared whole, including the newline at the end.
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
        // Printed cannot be used here, since it takes a function whose only parameter is the
        // stream and PrintUsageHint needs the parsed line as well. The text is again read only
        // after fclose and freed after the comparison.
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
    // This form takes the option's name instead of a parsed line, and must word the hint just as
    // the parsed "--bogus" does above.
    PrintUsageHint(out, "--bogus");
    std::fclose(out);
    const std::string hint(text, size);
    free(text);
    EXPECT_EQ(hint, "skimflare: unknown option '--bogus'; try 'skimflare --help'\n");
}

// Sharp and windowed are separate settings: giving one leaves the other alone, in either order,
// and the action stays Play.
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
        EXPECT_EQ(line.settings.windowed, c.windowed);
        EXPECT_EQ(line.settings.sharp, c.sharp);
    }
}

// Each settings option, in both of its forms, gives the setting for this run and nothing else;
// a value the setting does not take refuses the line with a hint naming what it takes.
TEST(CommandLineTest, SettingsOptionsGiveTheirSettingsOnly) {
    struct Case {
        std::vector<const char*> arguments;
        // The setting whose text is compared with value. Refused rows never get as far as reading
        // it, just as accepted rows never read their hint.
        SettingKey key;
        const char* value; // nullptr: the line is refused with hint
        const char* hint;
    };
    // When a setting is given twice the later one wins: "--scaling=smooth --scaling=pixel" ends as
    // pixel, and "--full-screen" undoes an earlier "--window". An empty value, as in
    // "--opponent=", is a wrong value and is quoted as '', while an option with nothing after it,
    // or with another option after it, needs a value. An unknown option is quoted whole, with its
    // "=60".
    const Case cases[] = {
        {{"--window"}, SettingKey::Window, "yes", ""},
        {{"--window", "--full-screen"}, SettingKey::Window, "no", ""},
        {{"--full-screen"}, SettingKey::Window, "no", ""},
        {{"--sharp", "--no-sharp"}, SettingKey::Sharp, "no", ""},
        {{"--window-size", "1280x960"}, SettingKey::WindowSize, "1280x960", ""},
        {{"--window-size=auto"}, SettingKey::WindowSize, "auto", ""},
        {{"--full-screen-kind", "desktop"}, SettingKey::FullScreenKind, "desktop", ""},
        {{"--full-screen-kind=mode"}, SettingKey::FullScreenKind, "mode", ""},
        {{"--scaling", "pixel"}, SettingKey::Scaling, "pixel", ""},
        {{"--scaling=smooth", "--scaling=pixel"}, SettingKey::Scaling, "pixel", ""},
        {{"--frame-rate", "60"}, SettingKey::FrameRate, "60", ""},
        {{"--frame-rate=display"}, SettingKey::FrameRate, "display", ""},
        {{"--opponent", "hard", "--window"}, SettingKey::Opponent, "hard", ""},
        {{"--opponent=easy"}, SettingKey::Opponent, "easy", ""},
        {{"--frame-rate", "45"},
         SettingKey::FrameRate,
         nullptr,
         "skimflare: --frame-rate '45' is not 30, 60 or display; try 'skimflare --help'\n"},
        {{"--opponent="},
         SettingKey::Opponent,
         nullptr,
         "skimflare: --opponent '' is not easy, normal or hard; try 'skimflare --help'\n"},
        {{"--scaling"},
         SettingKey::Scaling,
         nullptr,
         "skimflare: option '--scaling' needs a value; try 'skimflare --help'\n"},
        {{"--full-screen-kind", "--window"},
         SettingKey::FullScreenKind,
         nullptr,
         "skimflare: option '--full-screen-kind' needs a value; try 'skimflare --help'\n"},
        {{"--window-size", "640x480x2"},
         SettingKey::WindowSize,
         nullptr,
         "skimflare: --window-size '640x480x2' is not auto or WIDTHxHEIGHT (each 64 to 16384); "
         "try 'skimflare --help'\n"},
        {{"--frame-rates=60"},
         SettingKey::FrameRate,
         nullptr,
         "skimflare: unknown option '--frame-rates=60'; try 'skimflare --help'\n"},
    };
    for (const Case& c : cases) {
        std::vector<const char*> argv = {"skimflare"};
        argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
        const std::string shown = c.arguments[0];
        const CommandLine line = ParseCommandLine(static_cast<int>(argv.size()), argv.data());
        // A refused line is checked by its hint alone and is not put over any settings.
        if (c.value == nullptr) {
            EXPECT_EQ(line.action, CommandLineAction::Refuse) << shown;
            char* text = nullptr;
            size_t size = 0;
            std::FILE* out = open_memstream(&text, &size);
            PrintUsageHint(out, line);
            std::fclose(out);
            EXPECT_EQ(std::string(text, size), c.hint) << shown;
            free(text);
            continue;
        }
        EXPECT_EQ(line.action, CommandLineAction::Play) << shown;
        // Put over a file's settings, the line changes its own keys and leaves the rest.
        Settings file = DefaultSettings();
        // These stand for what a settings file gave. With windowed true, "--full-screen" has to
        // turn a yes into a no. A line that says nothing of the window parses as windowed false,
        // so copying all of its settings, and not just the given ones, would show up here as a
        // changed window.
        file.opponent = OpponentStrength::Easy;
        file.frameRate = FrameRate::Gate60;
        file.windowed = true;
        Settings run = file;
        ApplyCommandLine(line, &run);
        EXPECT_EQ(SettingValueText(run, c.key), c.value) << shown;
        // Walks the keys by number, so they have to run from 0 without gaps. The given bits tell
        // which keys the line set: for "--opponent hard --window" those two are passed over, and
        // the others must still read as they do in file.
        for (int i = 0; i < kSettingKeyCount; ++i) {
            const SettingKey key = static_cast<SettingKey>(i);
            if ((line.given & SettingBit(key)) == 0) {
                EXPECT_EQ(SettingValueText(run, key), SettingValueText(file, key))
                    << shown << ": " << SettingName(key);
            }
        }
    }
}

TEST(CommandLineTest, HelpNamesEveryOptionAndVersionIsTheProjects) {
    const std::string help = Printed(PrintHelp);
    for (const char* option :
         {"--window", "--full-screen", "--window-size", "--full-screen-kind", "--sharp",
          "--no-sharp", "--scaling", "--frame-rate", "--opponent", "settings.conf", "--help",
          "--version", "Alt+Enter", "--record FILE", "--replay FILE", "--timedemo FILE"}) {
        EXPECT_NE(help.find(option), std::string::npos) << option;
    }
    for (const char* control : {"game pad", "Start is P", "keyboard focus", "pointer"}) {
        EXPECT_NE(help.find(control), std::string::npos) << control;
    }
    // SKIMFLARE_VERSION has to be a string literal, as the compiler joins it to the words on
    // either side.
    EXPECT_EQ(Printed(PrintVersion), "skimflare " SKIMFLARE_VERSION "\n");
}

// Global because the backend holds a plain function, which has nowhere else to put what it
// records.
std::vector<std::string> g_boxes;
void RecordBox(const char* caption, const char* text) {
    g_boxes.push_back(std::string(caption) + ": " + text);
}
constexpr DialogBackend kRecordedBoxes{RecordBox};

TEST(CommandLineTest, TheAboutBoxNamesTheVersionThatVersionPrints) {
    LoadResourceString(kStringTitle, g_windowState.titleText, sizeof g_windowState.titleText);
    g_boxes.clear();
    // The recorder is in place only while the command is handled. It is taken out before the first
    // assertion, so a failing ASSERT, which leaves the test at once, cannot leave it set for later
    // tests.
    const DialogBackend* previous = SetDialogBackend(&kRecordedBoxes);
    HandleCommand(nullptr, 0, kCommandAbout, 0);
    SetDialogBackend(previous);
    const std::string printed = Printed(PrintVersion);
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // text begins with the name. It must hold before the cut below.
    ASSERT_EQ(printed.rfind("skimflare ", 0), 0u) << printed;
    // The prefix has 10 characters and the newline is one more, hence 11: "skimflare abc\n" is 14
    // long, and 3 characters from position 10 give "abc".
    const std::string version = printed.substr(10, printed.size() - 11);
    EXPECT_FALSE(version.empty());
    // Comparing the whole list also checks that the command showed exactly one box.
    EXPECT_EQ(g_boxes, std::vector<std::string>{"About: Skimflare " + version});
}

} // namespace
