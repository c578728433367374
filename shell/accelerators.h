// Turning typed characters into window commands through an accelerator table.
#pragma once

#include "platform/messages.h"
#include "resources/resources.h"

struct WindowHandle;

// When message types a character that the table names (with Alt as the entry asks), sends
// WM_COMMAND with the entry's command to the window and returns true.
bool TranslateAccelerators(WindowHandle* window, const AcceleratorTable& table,
                           const Message& message);
