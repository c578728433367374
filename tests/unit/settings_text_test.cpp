// The settings file's text: the values each line gives, the complaint a bad one gets, and the
// text written back with its comments, unknown lines and line endings kept.
#include "settings/settings_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Passes the length along, so a NUL inside the text does not cut it short. Without a check, key
// names are not compared with any keyboard's list, though empty and overlong ones are still
// refused, as the line cases show.
SettingsReading Read(const std::string& text, KeyNameCheck check = nullptr) {
    return ReadSettingsText(text.data(), text.size(), check);
}

// Joins every setting, in the order of SettingKey, into one string, so one comparison covers them
// all and a failure shows which differs. A new setting, or a change of order, changes the text
// expected of the defaults below.
std::string AllValues(const Settings& settings) {
    std::string text;
    for (int i = 0; i < kSettingKeyCount; ++i) {
        const SettingKey key = static_cast<SettingKey>(i);
        text += std::string(SettingName(key)) + "=" + SettingValueText(settings, key) + ";";
    }
    return text;
}

// Pins every default value. In the expected text "key-volume-up==" is the name, the separator and
// then the key "=" itself.
TEST(SettingsTextTest, TheDefaultsAreTheGameAsDesigned) {
    const Settings settings = DefaultSettings();
    EXPECT_EQ(AllValues(settings),
              "window=no;window-size=auto;full-screen-kind=mode;sharp=no;scaling=smooth;"
              "volume=100;music-volume=100;effects-volume=100;announcer-volume=100;mute=no;"
              "frame-rate=30;opponent=normal;key-turn-left=Left;key-turn-right=Right;"
              "key-forward=Up;key-back=Down;key-kick=Space;key-pause=P;key-mute=M;"
              "key-volume-down=-;key-volume-up==;key-help=F1;");
    // An empty file, and one of only comments and blanks, say nothing.
    for (const char* text : {"", "\n\n", "# a comment\n   # another\n\t\n", "\r\n"}) {
        // Indented comments, lines of only a tab and a lone carriage return with newline must all
        // pass without a complaint.
        const SettingsReading reading = Read(text);
        EXPECT_EQ(AllValues(reading.settings), AllValues(settings)) << text;
        EXPECT_TRUE(reading.complaints.empty()) << text;
    }
}

// Each line alone: the setting it gives (as the file writes it back), or the complaint it gets
// with the value the game uses instead.
struct LineCase {
    // A case is read on its own from the defaults, so after a bad line the value is the default,
    // which is also the one the complaint names. The line has no newline, so a last line without
    // one is covered as well.
    const char* line;
    SettingKey key;
    const char* value;     // the setting after the line
    const char* complaint; // empty: none
};

// The cases sit on the edges of each rule. Window sizes 64 and 16384 pass while 63 and 16385 do
// not, names and values are case-sensitive, and 007 is read as 7. A line splits at its first
// equals sign, so "=" can be a key. A # starts a comment only at the head of a line: after a value
// it belongs to the value, which lets # be a key and makes "60 # smoother" a bad frame rate.
const LineCase kLineCases[] = {
    {"window = yes", SettingKey::Window, "yes", ""},
    {"  window=no  ", SettingKey::Window, "no", ""},
    {"window = true", SettingKey::Window, "yes", ""},
    {"window = on", SettingKey::Window, "yes", ""},
    {"window = 1", SettingKey::Window, "yes", ""},
    {"window = off", SettingKey::Window, "no", ""},
    {"window = maybe", SettingKey::Window, "no", "window 'maybe' is not yes or no; using no"},
    {"window =", SettingKey::Window, "no", "window '' is not yes or no; using no"},
    {"window = YES", SettingKey::Window, "no", "window 'YES' is not yes or no; using no"},
    {"window-size = 1280x960", SettingKey::WindowSize, "1280x960", ""},
    {"window-size = auto", SettingKey::WindowSize, "auto", ""},
    {"window-size = 64x16384", SettingKey::WindowSize, "64x16384", ""},
    {"window-size = 63x480", SettingKey::WindowSize, "auto",
     "window-size '63x480' is not auto or WIDTHxHEIGHT (each 64 to 16384); using auto"},
    {"window-size = 640x16385", SettingKey::WindowSize, "auto",
     "window-size '640x16385' is not auto or WIDTHxHEIGHT (each 64 to 16384); using auto"},
    {"window-size = 640 x 480", SettingKey::WindowSize, "auto",
     "window-size '640 x 480' is not auto or WIDTHxHEIGHT (each 64 to 16384); using auto"},
    {"window-size = 640x", SettingKey::WindowSize, "auto",
     "window-size '640x' is not auto or WIDTHxHEIGHT (each 64 to 16384); using auto"},
    {"window-size = 99999999999x480", SettingKey::WindowSize, "auto",
     "window-size '99999999999x480' is not auto or WIDTHxHEIGHT (each 64 to 16384); using auto"},
    {"window-size = -640x480", SettingKey::WindowSize, "auto",
     "window-size '-640x480' is not auto or WIDTHxHEIGHT (each 64 to 16384); using auto"},
    {"full-screen-kind = desktop", SettingKey::FullScreenKind, "desktop", ""},
    {"full-screen-kind = mode", SettingKey::FullScreenKind, "mode", ""},
    {"full-screen-kind = borderless", SettingKey::FullScreenKind, "mode",
     "full-screen-kind 'borderless' is not mode or desktop; using mode"},
    {"sharp = yes", SettingKey::Sharp, "yes", ""},
    {"scaling = pixel", SettingKey::Scaling, "pixel", ""},
    {"scaling = nearest", SettingKey::Scaling, "smooth",
     "scaling 'nearest' is not smooth or pixel; using smooth"},
    {"volume = 0", SettingKey::MasterVolume, "0", ""},
    {"music-volume = 55", SettingKey::MusicVolume, "55", ""},
    {"effects-volume = 100", SettingKey::EffectsVolume, "100", ""},
    {"announcer-volume = 007", SettingKey::AnnouncerVolume, "7", ""},
    {"volume = 101", SettingKey::MasterVolume, "100",
     "volume '101' is not a whole number from 0 to 100; using 100"},
    {"music-volume = -1", SettingKey::MusicVolume, "100",
     "music-volume '-1' is not a whole number from 0 to 100; using 100"},
    {"effects-volume = 50%", SettingKey::EffectsVolume, "100",
     "effects-volume '50%' is not a whole number from 0 to 100; using 100"},
    {"announcer-volume = 4.5", SettingKey::AnnouncerVolume, "100",
     "announcer-volume '4.5' is not a whole number from 0 to 100; using 100"},
    {"mute = yes", SettingKey::Mute, "yes", ""},
    {"frame-rate = 60", SettingKey::FrameRate, "60", ""},
    {"frame-rate = display", SettingKey::FrameRate, "display", ""},
    {"frame-rate = 30", SettingKey::FrameRate, "30", ""},
    {"frame-rate = 45", SettingKey::FrameRate, "30",
     "frame-rate '45' is not 30, 60 or display; using 30"},
    {"opponent = easy", SettingKey::Opponent, "easy", ""},
    {"opponent = hard", SettingKey::Opponent, "hard", ""},
    {"opponent = brutal", SettingKey::Opponent, "normal",
     "opponent 'brutal' is not easy, normal or hard; using normal"},
    {"key-turn-left = A", SettingKey::KeyTurnLeft, "A", ""},
    {"key-kick = Left Shift", KeyBindingSetting(KeyAction::Kick), "Left Shift", ""},
    {"key-pause = #", KeyBindingSetting(KeyAction::Pause), "#", ""},
    {"key-volume-up = =", KeyBindingSetting(KeyAction::VolumeUp), "=", ""},
    {"key-help =", KeyBindingSetting(KeyAction::Help), "F1",
     "key-help '' is not the name of a key; using F1"},
    {"key-mute = ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789", KeyBindingSetting(KeyAction::Mute), "M",
     "key-mute 'ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789' is not the name of a key; using M"},
    // What a complaint shows of a value stays printable and on one line.
    {"opponent = \x1b[2Jhard", SettingKey::Opponent, "normal",
     "opponent '?[2Jhard' is not easy, normal or hard; using normal"},
    {"opponent = hardhardhardhardhardhardhardhardhardhardhard", SettingKey::Opponent, "normal",
     "opponent 'hardhardhardhardhardhardhardhardhardhard...' is not easy, normal or hard; "
     "using normal"},
    {"frame-rate = 60\r", SettingKey::FrameRate, "60", ""},
    // Lines the game cannot place at all leave everything as it was.
    {"frame_rate = 60", SettingKey::FrameRate, "30", "unknown setting 'frame_rate'; ignored"},
    {"Frame-Rate = 60", SettingKey::FrameRate, "30", "unknown setting 'Frame-Rate'; ignored"},
    {"frame-rate 60", SettingKey::FrameRate, "30",
     "'frame-rate 60' is not a 'key = value' line; ignored"},
    {"= 60", SettingKey::FrameRate, "30", "unknown setting ''; ignored"},
    {"frame-rate = 60 # smoother", SettingKey::FrameRate, "30",
     "frame-rate '60 # smoother' is not 30, 60 or display; using 30"},
};

TEST(SettingsTextTest, EachLineGivesItsValueOrOneComplaint) {
    for (const LineCase& c : kLineCases) {
        const SettingsReading reading = Read(c.line);
        EXPECT_EQ(SettingValueText(reading.settings, c.key), c.value) << c.line;
        // An empty complaint in the table means that the line must be accepted silently.
        if (c.complaint[0] == '\0') {
            EXPECT_TRUE(reading.complaints.empty()) << c.line;
        } else {
            // Stops the test unless there is exactly one complaint, because the checks below index
            // the first. Lines are counted from 1.
            ASSERT_EQ(reading.complaints.size(), 1u) << c.line;
            EXPECT_EQ(reading.complaints[0].line, 1) << c.line;
            EXPECT_EQ(reading.complaints[0].text, c.complaint) << c.line;
        }
    }
}

TEST(SettingsTextTest, ComplaintsNameTheirLinesAndALaterLineWins) {
    const std::string text = "# mine\n"
                             "frame-rate = 60\n"
                             "opponent = brutal\n"
                             "\r\n"
                             "frame-rate = 45\n"
                             "opponent = hard\n"
                             "opponent = easy\n"
                             "nonsense";
    const SettingsReading reading = Read(text);
    EXPECT_EQ(reading.settings.frameRate, FrameRate::Gate60);
    EXPECT_EQ(reading.settings.opponent, OpponentStrength::Easy);
    ASSERT_EQ(reading.complaints.size(), 3u);
    EXPECT_EQ(reading.complaints[0].line, 3);
    EXPECT_EQ(reading.complaints[1].line, 5);
    // The bad line leaves the earlier good one in force, and says so.
    EXPECT_EQ(reading.complaints[1].text, "frame-rate '45' is not 30, 60 or display; using 60");
    EXPECT_EQ(reading.complaints[2].line, 8);
}

TEST(SettingsTextTest, KeyNamesGoThroughTheKeyboardsOwnList) {
    // Stands in for the keyboard's list and accepts names that begin with F. F2 passes, while
    // Pause is refused and the pause key keeps its default P, which shows that the check decides
    // and not the reader.
    const KeyNameCheck onlyF = [](const char* name) { return name[0] == 'F'; };
    const SettingsReading reading = Read("key-help = F2\nkey-pause = Pause\n", onlyF);
    EXPECT_STREQ(reading.settings.keys[static_cast<int>(KeyAction::Help)].text, "F2");
    EXPECT_STREQ(reading.settings.keys[static_cast<int>(KeyAction::Pause)].text, "P");
    ASSERT_EQ(reading.complaints.size(), 1u);
    EXPECT_EQ(reading.complaints[0].text, "key-pause 'Pause' is not the name of a key; using P");
}

TEST(SettingsTextTest, ANulInTheTextIsABadValueNotTheEndOfTheFile) {
    // The length is given because a string built from the literal alone would end at the NUL. It
    // is 13 characters, the NUL, 3 to the end of the first line, and 16 for the second: 33.
    const std::string text("opponent = ha\0rd\nframe-rate = 60\n", 33);
    const SettingsReading reading = Read(text);
    EXPECT_EQ(reading.settings.opponent, OpponentStrength::Normal);
    // The line after the NUL is still read, so the reader goes by length and not by terminator.
    EXPECT_EQ(reading.settings.frameRate, FrameRate::Gate60);
    ASSERT_EQ(reading.complaints.size(), 1u);
    EXPECT_EQ(reading.complaints[0].text,
              "opponent 'ha?rd' is not easy, normal or hard; using normal");
}

// Written back: the changed settings' lines take their new values, the changed ones without a
// line go at the end, and every other byte stays.
struct RewriteCase {
    // Here changed is a set of SettingBit values. A setting that differs from the file but is not
    // in the set must not be written, and after is the whole text expected, byte for byte.
    const char* name;
    const char* before;
    SettingKeys changed;
    const char* after;
};

TEST(SettingsTextTest, WritingBackKeepsEveryOtherLine) {
    // Three settings differ from the defaults, but a case writes only those in its own set. The
    // frame rate is in none of them, so Display must never turn up in a result and the lines with
    // 45 or 60 stay as they are.
    Settings settings = DefaultSettings();
    settings.windowed = true;
    settings.frameRate = FrameRate::Display;
    settings.opponent = OpponentStrength::Hard;
    const SettingKeys window = SettingBit(SettingKey::Window);
    // The endings are the delicate part. Rewriting a last line that has no newline does not add
    // one, but appending after such a line does, or the two would run together. A rewritten line
    // keeps its carriage return while the blank before it goes. When a key appears twice both
    // lines change, since the later one wins on reading and a stale one would undo the change.
    // With no bits set, "window = no" stays although settings says yes.
    const RewriteCase cases[] = {
        {"an empty file gets the line", "", window, "window = yes\n"},
        {"the line is rewritten in place", "# my settings\nwindow = no\n# the end\n", window,
         "# my settings\nwindow = yes\n# the end\n"},
        {"unknown and bad lines stay, a bad line of the key is put right",
         "colour = blue\nwindow = perhaps\nframe-rate = 45\nnonsense\n", window,
         "colour = blue\nwindow = yes\nframe-rate = 45\nnonsense\n"},
        {"a missing last newline is added before the new line", "opponent = easy", window,
         "opponent = easy\nwindow = yes\n"},
        {"carriage returns stay", "# one\r\nwindow = no \r\nsharp = no\r\n", window,
         "# one\r\nwindow = yes\r\nsharp = no\r\n"},
        {"every line of the key is rewritten", "window = no\nwindow=no\n", window,
         "window = yes\nwindow = yes\n"},
        {"a comment naming the key stays", "# window = no\n", window,
         "# window = no\nwindow = yes\n"},
        {"two changes, one in place, one added", "opponent = easy\n",
         window | SettingBit(SettingKey::Opponent), "opponent = hard\nwindow = yes\n"},
        {"nothing changed, nothing moves", "window = no\nframe-rate=60\n", 0,
         "window = no\nframe-rate=60\n"},
        {"the last line without a newline", "window = no", window, "window = yes"},
        {"a value with spaces", "key-kick = Space\n",
         SettingBit(KeyBindingSetting(KeyAction::Kick)), "key-kick = Space\n"},
    };
    for (const RewriteCase& c : cases) {
        // Starts with other text to show that the result replaces what was there and is not
        // appended to it.
        std::string out = "untouched";
        ASSERT_TRUE(SettingsTextWith(c.before, settings, c.changed, &out)) << c.name;
        EXPECT_EQ(out, c.after) << c.name;
        // Read again, the new text gives the changed values.
        const SettingsReading reading = Read(out);
        for (int i = 0; i < kSettingKeyCount; ++i) {
            const SettingKey key = static_cast<SettingKey>(i);
            // Only the changed settings are compared. The others come from the case's own text or
            // from the defaults, and may rightly differ from settings.
            if ((c.changed & SettingBit(key)) != 0) {
                EXPECT_EQ(SettingValueText(reading.settings, key), SettingValueText(settings, key))
                    << c.name << ": " << SettingName(key);
            }
        }
    }
}

// Every setting gets a value other than its default, so one that is lost in writing or reading
// falls back to the default and shows. The four volumes differ from one another as well, so two
// that were swapped would be noticed.
TEST(SettingsTextTest, EverySettingRoundTripsThroughItsText) {
    Settings changed = DefaultSettings();
    changed.windowed = true;
    changed.windowWidth = 1280;
    changed.windowHeight = 960;
    changed.fullScreenKind = FullScreenKind::Desktop;
    changed.sharp = true;
    changed.scaling = Scaling::Pixel;
    changed.masterVolume = 0;
    changed.musicVolume = 25;
    changed.effectsVolume = 50;
    changed.announcerVolume = 75;
    changed.mute = true;
    changed.frameRate = FrameRate::Gate60;
    for (int i = 0; i < kKeyActionCount; ++i) {
        // A different name for each action, so bindings that changed places are caught. The names
        // contain a space, which has to survive writing and reading; snprintf keeps them within
        // the record's capacity and terminated.
        std::snprintf(changed.keys[i].text, kKeyNameCapacity, "Keypad %d", i);
    }
    changed.opponent = OpponentStrength::Easy;
    std::string text;
    // All bits are set, including those that belong to no setting, which must do no harm. With an
    // empty text to start from, every setting has to be added as a new line.
    ASSERT_TRUE(SettingsTextWith("", changed, ~SettingKeys{0}, &text));
    const SettingsReading reading = Read(text);
    EXPECT_TRUE(reading.complaints.empty()) << text;
    EXPECT_EQ(AllValues(reading.settings), AllValues(changed)) << text;

    // Copied one at a time, every setting reaches the other record.
    Settings copy = DefaultSettings();
    // The copy starts from the defaults, and since no value in changed is a default, a setting
    // that CopySetting missed would stay behind and make the comparison fail.
    for (int i = 0; i < kSettingKeyCount; ++i) {
        CopySetting(changed, &copy, static_cast<SettingKey>(i));
    }
    EXPECT_EQ(AllValues(copy), AllValues(changed));
}

} // namespace
