// The music sequencer: plays the event table on the MIDI output from a 10 ms timer.
#pragma once

bool MusicOpen();
void MusicPlay();
void MusicStop();
void MusicClose();

// True while the MIDI output is open and the timer period is held.
bool MusicIsOpen();
