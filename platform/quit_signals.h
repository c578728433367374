// Hang-up, interrupt, terminate and quit signals, taken as the player's request to quit.
#pragma once

// Blocks SIGHUP, SIGINT, SIGTERM and SIGQUIT in the calling thread, so in every thread started
// after it (call it first thing in main), and starts the one thread that waits for them.
// SIGPIPE is ignored: a closed pipe or socket is an error to the writer, not the end of the game.
// When a quit signal arrives, the game's boxes close (their helper processes are ended) and no
// new box opens, and the next look for a window message finds the window being closed.
void StartQuitSignalWatch();

// True once a quit signal has arrived.
bool QuitSignalArrived();

// True exactly once after a quit signal has arrived: the message pump turns it into the
// window's close.
bool TakeQuitSignal();
