// The game's own resources: strings, the accelerator table, the window commands and the icon.
#pragma once

#include <cstdint>

constexpr int kStringTitle = 103;     // "Skimflare"
constexpr int kStringClassName = 109; // "SKIMFLARE": the class name and the window text
constexpr int kAcceleratorTable = 109;
constexpr uint32_t kCommandAbout = 104;
constexpr uint32_t kCommandExit = 105;
constexpr uint32_t kCommandFullScreen = 106; // between full screen and the desktop window
constexpr uint32_t kCommandVolumeDown = 107;
constexpr uint32_t kCommandVolumeUp = 108;
constexpr uint32_t kCommandMute = 110;     // mutes, or brings the sound back
constexpr uint32_t kCommandControls = 111; // the box listing the controls
constexpr uint32_t kDialogOk = 1;
constexpr uint32_t kDialogCancel = 2;

// The ID of the game's desktop entry (io.github.skimflare.Skimflare.desktop); the window's
// class names it, so that docks and shells match the window to its launcher.
constexpr const char kDesktopEntryId[] = "io.github.skimflare.Skimflare";

// Copies string id into buffer (at most size - 1 characters, terminated); returns the length,
// 0 for an unknown id (the buffer then holds the empty string).
int LoadResourceString(int id, char* buffer, int size);

// One accelerator: a character typed with Alt held, and the command it gives; once per
// press when the key's auto-repeat would do harm (a switch of the display at every repeat).
struct Accelerator {
    uint32_t character;
    bool alt;
    uint32_t command;
    bool oncePerPress = false;
};

struct AcceleratorTable {
    const Accelerator* entries;
    int count;
};

// The table with the given id; an empty table for an unknown id.
AcceleratorTable LoadAcceleratorTable(int id);

// The application icon at one size; sizes 48, 32 and 16 exist (RGBA, rows top first).
struct IconImage {
    int size;
    const uint8_t* rgba;
};
IconImage LoadIconImage(int size);

// Draws the application icon at any size into rgba (size * size * 4 bytes, rows top first,
// straight alpha); LoadIconImage keeps the window's sizes drawn by this.
void DrawIcon(uint8_t* rgba, int size);
