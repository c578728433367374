/*
 * Formats into a stack buffer of fixed size, so a message or subject that is too long is cut
 * instead of overrunning it.
 */
#include "common/show_error.h"

#include "platform/dialog.h"

#include <cstdio>

void FormatErrorText(char* out, const char* message, const char* subject) {
    std::snprintf(out, kErrorTextSize, "%s %s The application will continue.", message, subject);
}

void ShowError(const char* message, const char* subject) {
    char text[kErrorTextSize];
    FormatErrorText(text, message, subject);
    ShowMessageBox("ERROR", text);
}
