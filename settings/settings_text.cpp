/*
 * Converts between the text of the settings file and a Settings record, without touching the disk.
 * Reading starts from the defaults and applies the text line by line, so a missing or rejected
 * value leaves what was there before, and each rejected line adds a complaint. Writing goes
 * through the old text in the same line units, replaces the lines of changed settings and appends
 * those that had none. Both directions switch on SettingKey, with the key bindings handled after
 * the switch as an offset into the keys array.
 */
#include "settings/settings_text.h"

#include <cstring>
#include <new>

namespace {

// Offsets into the text, not copies: end stops before the '\n' but still counts a '\r', and next
// is where the following line begins.
struct Line {
    std::size_t begin;
    std::size_t end; // before the line ending
    std::size_t next;
};

// '\r' counts as blank, so files with "\r\n" endings parse like those with "\n".
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

// For "a\nb" the first line is {0, 1, 2} and the second {2, 3, 3}. A last line without '\n' gets
// end and next equal to the text's size, which ends the callers' loops.
Line LineAt(const std::string& text, std::size_t begin) {
    std::size_t end = text.find('\n', begin);
    const std::size_t next = end == std::string::npos ? text.size() : end + 1;
    if (end == std::string::npos) {
        end = text.size();
    }
    return {begin, end, next};
}

// The begin < end tests stop both loops on an all-blank range, which gives the empty string.
std::string Trimmed(const std::string& text, std::size_t begin, std::size_t end) {
    while (begin < end && IsBlank(text[begin])) {
        ++begin;
    }
    while (end > begin && IsBlank(text[end - 1])) {
        --end;
    }
    return text.substr(begin, end - begin);
}

// What a complaint shows of the player's text: printable, and short enough for one line.
std::string Shown(const std::string& text) {
    constexpr std::size_t kShownMax = 40;
    std::string shown;
    for (std::size_t i = 0; i < text.size() && i < kShownMax; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        shown += c >= 0x20 && c < 0x7f ? static_cast<char>(c) : '?';
    }
    if (text.size() > kShownMax) {
        shown += "...";
    }
    return shown;
}

// Case matters: "Yes" is rejected, and *value then keeps its old setting.
bool ParseYesNo(const std::string& text, bool* value) {
    if (text == "yes" || text == "true" || text == "on" || text == "1") {
        *value = true;
        return true;
    }
    if (text == "no" || text == "false" || text == "off" || text == "0") {
        *value = false;
        return true;
    }
    return false;
}

// A whole decimal number from low to high, digits only.
bool ParseNumber(const std::string& text, int low, int high, int* value) {
    // At most six digits means at most 999999, so the sum below cannot overflow an int. Leading
    // zeros pass: "007" is 7.
    if (text.empty() || text.size() > 6) {
        return false;
    }
    int number = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
        number = number * 10 + (c - '0');
    }
    if (number < low || number > high) {
        return false;
    }
    *value = number;
    return true;
}

// "auto" is stored as 0 x 0, which SettingValueText turns back into "auto". The sizes go into
// locals first, so a good width with a bad height changes neither.
bool ParseWindowSize(const std::string& text, int* width, int* height) {
    if (text == "auto") {
        *width = 0;
        *height = 0;
        return true;
    }
    // Splits at the first 'x': "800x600" gives 800 and 600, while "800x600x2" fails because
    // "600x2" is not all digits. Blanks around the 'x' fail for the same reason.
    const std::size_t x = text.find('x');
    int w = 0;
    int h = 0;
    if (x == std::string::npos ||
        !ParseNumber(text.substr(0, x), kWindowSizeMin, kWindowSizeMax, &w) ||
        !ParseNumber(text.substr(x + 1), kWindowSizeMin, kWindowSizeMax, &h)) {
        return false;
    }
    *width = w;
    *height = h;
    return true;
}

bool ParseKeyName(const std::string& text, KeyNameCheck knownKey, KeyName* key) {
    // The longest name accepted is 31 characters, which leaves room for the terminator in the
    // 32-byte field.
    if (text.empty() || text.size() >= kKeyNameCapacity) {
        return false;
    }
    for (const char c : text) {
        if (static_cast<unsigned char>(c) < 0x20) {
            return false;
        }
    }
    // Without a check function any name that passed the tests above is accepted.
    if (knownKey != nullptr && !knownKey(text.c_str())) {
        return false;
    }
    // The zeroed record supplies the terminator, since memcpy copies the characters alone.
    KeyName name{};
    std::memcpy(name.text, text.data(), text.size());
    *key = name;
    return true;
}

// Callers pass one of the four volume keys; any other key would end up at the announcer's volume
// through the default case.
int* VolumeOf(Settings* settings, SettingKey key) {
    switch (key) {
    case SettingKey::MasterVolume:
        return &settings->masterVolume;
    case SettingKey::MusicVolume:
        return &settings->musicVolume;
    case SettingKey::EffectsVolume:
        return &settings->effectsVolume;
    default:
        return &settings->announcerVolume;
    }
}

// Works on a copy so that the key-to-field mapping exists once, in the overload above.
int VolumeOf(const Settings& settings, SettingKey key) {
    Settings copy = settings;
    return *VolumeOf(&copy, key);
}

// A setting given twice takes the later valid value, because each line is parsed into the same
// record. '#' starts a comment just at the front of a line: in "volume = 80 # loud" it belongs to
// the value, which is then rejected.
void ReadLines(const std::string& text, KeyNameCheck knownKey, SettingsReading* reading) {
    int number = 0;
    for (std::size_t at = 0; at < text.size();) {
        const Line line = LineAt(text, at);
        at = line.next;
        // Counted before blank lines and comments are skipped, so complaints carry the line number
        // an editor shows.
        ++number;
        const std::string whole = Trimmed(text, line.begin, line.end);
        if (whole.empty() || whole[0] == '#') {
            continue;
        }
        // The first '=' separates name and value, so "key-volume-up = =" binds the '=' key.
        const std::size_t equals = whole.find('=');
        if (equals == std::string::npos) {
            reading->complaints.push_back(
                {number, "'" + Shown(whole) + "' is not a 'key = value' line; ignored"});
            continue;
        }
        const std::string name = Trimmed(whole, 0, equals);
        const std::string value = Trimmed(whole, equals + 1, whole.size());
        SettingKey key{};
        if (!SettingNamed(name, &key)) {
            reading->complaints.push_back(
                {number, "unknown setting '" + Shown(name) + "'; ignored"});
            continue;
        }
        if (!ParseSettingValue(key, value, knownKey, &reading->settings)) {
            // The value named after "using" is read back from the record, so it is the default or
            // an earlier valid line's value. With nothing before it, "volume = 150" gives "volume
            // '150' is not a whole number from 0 to 100; using 100".
            reading->complaints.push_back({number, std::string(SettingName(key)) + " '" +
                                                       Shown(value) + "' is not " +
                                                       SettingValuesExpected(key) + "; using " +
                                                       SettingValueText(reading->settings, key)});
        }
    }
}

} // namespace

// Compares with the names SettingName gives, so reading and writing share one table. *key is set
// only on a match.
bool SettingNamed(const std::string& name, SettingKey* key) {
    for (int i = 0; i < kSettingKeyCount; ++i) {
        if (name == SettingName(static_cast<SettingKey>(i))) {
            *key = static_cast<SettingKey>(i);
            return true;
        }
    }
    return false;
}

// These phrases finish the complaint "... is not ...". They are spelled out by hand, so a word or
// limit changed in the parsers has to be changed here as well.
const char* SettingValuesExpected(SettingKey key) {
    switch (key) {
    case SettingKey::Window:
    case SettingKey::Sharp:
    case SettingKey::Mute:
        return "yes or no";
    case SettingKey::WindowSize:
        return "auto or WIDTHxHEIGHT (each 64 to 16384)";
    case SettingKey::FullScreenKind:
        return "mode or desktop";
    case SettingKey::Scaling:
        return "smooth or pixel";
    case SettingKey::MasterVolume:
    case SettingKey::MusicVolume:
    case SettingKey::EffectsVolume:
    case SettingKey::AnnouncerVolume:
        return "a whole number from 0 to 100";
    case SettingKey::FrameRate:
        return "30, 60 or display";
    case SettingKey::Opponent:
        return "easy, normal or hard";
    default:
        return "the name of a key";
    }
}

// Each parser writes its field only on success, so a false result leaves settings as they were. A
// new setting placed before KeyTurnLeft needs its own case here, in SettingValueText and in
// CopySetting; falling through to the key bindings would give a negative index.
bool ParseSettingValue(SettingKey key, const std::string& value, KeyNameCheck knownKey,
                       Settings* settings) {
    switch (key) {
    case SettingKey::Window:
        return ParseYesNo(value, &settings->windowed);
    case SettingKey::WindowSize:
        return ParseWindowSize(value, &settings->windowWidth, &settings->windowHeight);
    case SettingKey::FullScreenKind:
        return ParseFullScreenKind(value.c_str(), &settings->fullScreenKind);
    case SettingKey::Sharp:
        return ParseYesNo(value, &settings->sharp);
    case SettingKey::Scaling:
        return ParseScaling(value.c_str(), &settings->scaling);
    case SettingKey::MasterVolume:
    case SettingKey::MusicVolume:
    case SettingKey::EffectsVolume:
    case SettingKey::AnnouncerVolume:
        return ParseNumber(value, 0, kVolumeMax, VolumeOf(settings, key));
    case SettingKey::Mute:
        return ParseYesNo(value, &settings->mute);
    case SettingKey::FrameRate:
        return ParseFrameRate(value.c_str(), &settings->frameRate);
    case SettingKey::Opponent:
        return ParseOpponentStrength(value.c_str(), &settings->opponent);
    default:
        break;
    }
    // "key-pause" is setting 17 and KeyTurnLeft is 12, so its name goes into keys[5], the slot for
    // Pause.
    const int action = static_cast<int>(key) - static_cast<int>(SettingKey::KeyTurnLeft);
    return ParseKeyName(value, knownKey, &settings->keys[action]);
}

SettingsReading ReadSettingsText(const char* text, std::size_t size, KeyNameCheck knownKey) {
    // Starting from the defaults gives every setting that the text does not mention its value.
    SettingsReading reading{DefaultSettings(), {}};
    try {
        ReadLines(std::string(text, size), knownKey, &reading);
    } catch (const std::bad_alloc&) {
        // The values read so far stand; the complaints may be short of some.
    }
    return reading;
}

// Gives the form ParseSettingValue reads, so a written value loads again as the same setting.
std::string SettingValueText(const Settings& settings, SettingKey key) {
    switch (key) {
    case SettingKey::Window:
        return settings.windowed ? "yes" : "no";
    case SettingKey::WindowSize:
        // A zero in either dimension means no chosen size, so half a size is never written.
        if (settings.windowWidth == 0 || settings.windowHeight == 0) {
            return "auto";
        }
        return std::to_string(settings.windowWidth) + "x" + std::to_string(settings.windowHeight);
    case SettingKey::FullScreenKind:
        return FullScreenKindName(settings.fullScreenKind);
    case SettingKey::Sharp:
        return settings.sharp ? "yes" : "no";
    case SettingKey::Scaling:
        return ScalingName(settings.scaling);
    case SettingKey::MasterVolume:
    case SettingKey::MusicVolume:
    case SettingKey::EffectsVolume:
    case SettingKey::AnnouncerVolume:
        return std::to_string(VolumeOf(settings, key));
    case SettingKey::Mute:
        return settings.mute ? "yes" : "no";
    case SettingKey::FrameRate:
        return FrameRateName(settings.frameRate);
    case SettingKey::Opponent:
        return OpponentStrengthName(settings.opponent);
    default:
        break;
    }
    const int action = static_cast<int>(key) - static_cast<int>(SettingKey::KeyTurnLeft);
    return settings.keys[action].text;
}

void CopySetting(const Settings& from, Settings* to, SettingKey key) {
    switch (key) {
    case SettingKey::Window:
        to->windowed = from.windowed;
        return;
    case SettingKey::WindowSize:
        // Width and height form one setting and have to move together.
        to->windowWidth = from.windowWidth;
        to->windowHeight = from.windowHeight;
        return;
    case SettingKey::FullScreenKind:
        to->fullScreenKind = from.fullScreenKind;
        return;
    case SettingKey::Sharp:
        to->sharp = from.sharp;
        return;
    case SettingKey::Scaling:
        to->scaling = from.scaling;
        return;
    case SettingKey::MasterVolume:
    case SettingKey::MusicVolume:
    case SettingKey::EffectsVolume:
    case SettingKey::AnnouncerVolume:
        *VolumeOf(to, key) = VolumeOf(from, key);
        return;
    case SettingKey::Mute:
        to->mute = from.mute;
        return;
    case SettingKey::FrameRate:
        to->frameRate = from.frameRate;
        return;
    case SettingKey::Opponent:
        to->opponent = from.opponent;
        return;
    default:
        break;
    }
    const int action = static_cast<int>(key) - static_cast<int>(SettingKey::KeyTurnLeft);
    to->keys[action] = from.keys[action];
}

// Lines that are not rewritten are copied byte for byte, comments and unknown settings included.
// *out is assigned at the very end, so running out of memory leaves it unchanged.
bool SettingsTextWith(const std::string& text, const Settings& settings, SettingKeys changed,
                      std::string* out) {
    try {
        std::string result;
        SettingKeys written = 0;
        for (std::size_t at = 0; at < text.size();) {
            const Line line = LineAt(text, at);
            at = line.next;
            const std::string whole = Trimmed(text, line.begin, line.end);
            const std::size_t equals = whole.find('=');
            SettingKey key{};
            // The order matters: SettingNamed fills in key before the last test looks up its bit.
            if (whole.empty() || whole[0] == '#' || equals == std::string::npos ||
                !SettingNamed(Trimmed(whole, 0, equals), &key) ||
                (changed & SettingBit(key)) == 0) {
                result.append(text, line.begin, line.next - line.begin);
                continue;
            }
            // The line's own ending stays, "\r\n" included.
            const bool crlf = line.end > line.begin && text[line.end - 1] == '\r';
            result += std::string(SettingName(key)) + " = " + SettingValueText(settings, key);
            result += crlf ? "\r" : "";
            // Adds the '\n', or nothing when the last line had none.
            result.append(text, line.end, line.next - line.end);
            // The bit stays set in changed, so a repeated line for the same setting is rewritten
            // too; otherwise an old value further down would win at the next load.
            written |= SettingBit(key);
        }
        for (int i = 0; i < kSettingKeyCount; ++i) {
            const SettingKey key = static_cast<SettingKey>(i);
            // Appends the changed settings that had no line in the text, in SettingKey order.
            if ((changed & SettingBit(key)) == 0 || (written & SettingBit(key)) != 0) {
                continue;
            }
            // Without this, a setting appended after an unterminated last line would run into it.
            if (!result.empty() && result.back() != '\n') {
                result += '\n';
            }
            result +=
                std::string(SettingName(key)) + " = " + SettingValueText(settings, key) + "\n";
        }
        *out = std::move(result);
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}
