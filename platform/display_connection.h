// The display connection breaking under the game: a Wayland compositor that went away. (An X
// server's going ends the process inside Xlib, which says so itself.)
#pragma once

// Looks whether the connection of the window's display has broken; the first time it has,
// says so on standard error. SDL's Wayland driver reports a broken connection only as a quit.
void CheckDisplayConnection();

// True once CheckDisplayConnection found the connection broken: the game ends with exit code 1.
bool DisplayConnectionLost();
