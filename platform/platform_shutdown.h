// The platform layer's last step at exit, once the game has released everything of its own.
#pragma once

// Deletes a GL context still held, and shuts SDL down: the window goes, the display is closed
// and the GL driver frees what it kept for the context. Nothing of the platform may be used
// afterwards.
void PlatformShutdown();
