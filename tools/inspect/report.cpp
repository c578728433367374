/*
 * Writes the inspector's fields to standard output and keeps the text of the first message box
 * raised by the game's code. Once CaptureMessageBoxes has installed the recording backend,
 * ClearCapturedBox must run before each load, or an older box still hides the new one.
 */
#include "tools/inspect/report.h"

#include "platform/dialog.h"
#include "platform/dialog_backend.h"

#include <cstdio>
#include <cstdlib>

namespace {

std::string g_boxText;
// Kept apart from the text so that a first box with an empty text still counts as the first.
bool g_boxRaised = false;

// A loader shows one box and returns; should it ever raise more, the first one says why.
void RecordBox(const char*, const char* text) {
    if (!g_boxRaised) {
        g_boxText = text;
        g_boxRaised = true;
    }
}
constexpr DialogBackend kRecordBoxBackend{RecordBox};

} // namespace

void PrintField(const char* key, const std::string& value) {
    if (value.empty()) {
        std::printf("%s:\n", key);
    } else {
        std::printf("%s: %s\n", key, value.c_str());
    }
}

void PrintField(const char* key, long long value) {
    std::printf("%s: %lld\n", key, value);
}

void PrintVec3(const char* key, float x, float y, float z) {
    PrintField(key, FloatText(x) + " " + FloatText(y) + " " + FloatText(z));
}

void CaptureMessageBoxes() {
    SetDialogBackend(&kRecordBoxBackend);
}

void ClearCapturedBox() {
    g_boxText.clear();
    g_boxRaised = false;
}

const std::string& CapturedBoxText() {
    return g_boxText;
}

std::string FloatText(float value) {
    char text[32];
    // Nine significant digits are enough for any finite float; 0.5 stops at six, while one third
    // needs eight, "0.33333334".
    for (int digits = 6; digits <= 9; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        if (std::strtof(text, nullptr) == value) {
            break;
        }
    }
    return text;
}
