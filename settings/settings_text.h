// The settings file's text: "key = value" lines read into a Settings record, a complaint for
// each line the game cannot use, and the text written back with changed values put in place
// and every other line (comments, unknown keys, bad lines) kept as it was.
#pragma once

#include "settings/settings.h"

#include <cstddef>
#include <string>
#include <vector>

// A window's size as the file takes it.
constexpr int kWindowSizeMin = 64;
constexpr int kWindowSizeMax = 16384;

struct SettingsComplaint {
    int line; // from 1
    // What is wrong and what the game does instead, without the file's name:
    // "frame-rate '45' is not 30, 60 or display; using 30".
    std::string text;
};

// Whether a name is one of the keyboard's keys; null takes any name that fits a KeyName.
using KeyNameCheck = bool (*)(const char* name);

struct SettingsReading {
    Settings settings; // the defaults, with each usable line's value put in
    std::vector<SettingsComplaint> complaints;
};

// Reads the text of a settings file. A line is blank, a comment (its first character other
// than blanks is '#'), or "key = value" with blanks allowed around both; a value runs to the
// end of its line, since key names hold spaces ("Left Shift"). A later line of the same key
// wins. Never throws: without memory for the complaints, they are left out.
SettingsReading ReadSettingsText(const char* text, std::size_t size, KeyNameCheck knownKey);

// The setting a file's key names ("frame-rate"); false for a name of no setting.
bool SettingNamed(const std::string& name, SettingKey* key);

// Reads one setting's value as the file and the options write it into settings; false (and
// settings as they were) when the value is not one the setting takes.
bool ParseSettingValue(SettingKey key, const std::string& value, KeyNameCheck knownKey,
                       Settings* settings);

// What a setting takes, for a complaint: "30, 60 or display", "yes or no".
const char* SettingValuesExpected(SettingKey key);

// One setting's value as the file holds it ("60", "1280x960", "auto", "yes", "Left").
std::string SettingValueText(const Settings& settings, SettingKey key);

// Copies one setting from one record to the other.
void CopySetting(const Settings& from, Settings* to, SettingKey key);

// The text with each line of a changed key rewritten to its value in settings and the changed
// keys without a line added at the end; every other line and every line ending as they were.
// False (and out untouched) only without memory.
bool SettingsTextWith(const std::string& text, const Settings& settings, SettingKeys changed,
                      std::string* out);
