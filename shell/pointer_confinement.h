// In a window the pointer stays inside it while a round is in play, so that steering never
// runs off at an edge; it goes free whenever the player may want it elsewhere.
#pragma once

struct Game;

// True while the pointer is to be kept inside the window: a window rather than full screen
// (which covers the display anyway), a round in play, neither paused nor without the focus.
bool PointerConfinementWanted(const Game& game, bool windowed);

// Applies that to the game's window; the loop calls it after every pass. A box lets the pointer
// go while it is up (the platform sees to that); the next pass confines it again.
void UpdatePointerConfinement();
