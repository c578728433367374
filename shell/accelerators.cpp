#include "shell/accelerators.h"

#include "platform/window.h"

bool TranslateAccelerators(WindowHandle* window, const AcceleratorTable& table,
                           const Message& message) {
    if (message.message != WM_CHAR && message.message != WM_SYSCHAR) {
        return false;
    }
    // Characters typed with Alt held arrive as WM_SYSCHAR.
    const bool alt = message.message == WM_SYSCHAR;
    for (int i = 0; i < table.count; ++i) {
        const Accelerator& entry = table.entries[i];
        if (entry.character == message.wParam && entry.alt == alt) {
            // Bit 30 marks a character typed by the key's auto-repeat.
            if (entry.oncePerPress && (message.lParam & (1L << 30)) != 0) {
                return true;
            }
            SendWindowMessage(window, WM_COMMAND, entry.command, 0);
            return true;
        }
    }
    return false;
}
