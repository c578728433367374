/*
 * Builds the error text and passes it to the platform's message box.
 */
#include "common/show_error.h"

#include "platform/dialog.h"

std::string ErrorText(const char* message, const char* subject) {
    return std::string(message) + " " + subject + " The application will continue.";
}

void ShowError(const char* message, const char* subject) {
    // The temporary string lives until ShowMessageBox returns.
    ShowMessageBox("ERROR", ErrorText(message, subject).c_str());
}
