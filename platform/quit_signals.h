// Hang-up, interrupt, terminate and quit signals, taken as the player's request to quit.
#pragma once

// Blocks SIGHUP, SIGINT, SIGTERM and SIGQUIT in the calling thread, so in every thread started
// after it (call it first thing in main), and starts the one thread that waits for them.
// SIGPIPE is ignored: a closed pipe or socket is an error to the writer, not the end of the game.
// When a quit signal arrives, the game's boxes close (their helper processes are ended) and no
// new box opens, and the message pump, woken from any wait, finds the window being closed.
void StartQuitSignalWatch();

// True once a quit signal has arrived.
bool QuitSignalArrived();

// True exactly once after a quit signal has arrived: the message pump turns it into the
// window's close.
bool TakeQuitSignal();

// The way to wake the message pump from its wait (nullptr: none, as before the event queue
// starts and after it stops). Called on the signal's own thread, so it must be thread-safe.
void SetQuitSignalWake(void (*wake)());
