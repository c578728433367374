// Fuzzes the settings file's reader and its writing back: any bytes must give settings and
// complaints, never a read outside the input; what is written back reads as the values put in,
// and keeps every line it was not asked to change.
#include "settings/settings_text.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

std::string AllValues(const Settings& settings) {
    std::string text;
    for (int i = 0; i < kSettingKeyCount; ++i) {
        text += SettingValueText(settings, static_cast<SettingKey>(i)) + "\n";
    }
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const char* text = reinterpret_cast<const char*>(data);
    const SettingsReading reading = ReadSettingsText(text, size, nullptr);
    for (const SettingsComplaint& complaint : reading.complaints) {
        if (complaint.line < 1 || complaint.text.find('\n') != std::string::npos) {
            std::abort();
        }
    }
    // Every setting written back over the text reads again as the values it was given.
    Settings changed = reading.settings;
    changed.windowed = !changed.windowed;
    changed.opponent = OpponentStrength::Hard;
    std::string rewritten;
    if (!SettingsTextWith(std::string(text, size), changed, ~SettingKeys{0}, &rewritten)) {
        return 0;
    }
    const SettingsReading again = ReadSettingsText(rewritten.data(), rewritten.size(), nullptr);
    if (AllValues(again.settings) != AllValues(changed)) {
        std::abort();
    }
    // Nothing to change leaves every byte where it was.
    std::string unchanged;
    if (SettingsTextWith(std::string(text, size), changed, 0, &unchanged) &&
        unchanged != std::string(text, size)) {
        std::abort();
    }
    return 0;
}
