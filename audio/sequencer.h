// The music sequencer: plays the event table on the MIDI output from a 10 ms timer.
#pragma once

#include "audio/midi_event.h"
#include "platform/timer.h"

#include <cstdint>

// The table the sequencer plays, which the MIDI loader fills while no timer runs; the timer only
// reads it while playing.
MusicTable& SequencerMusic();

// Opens the MIDI output and claims the 10 ms timer period; true when both succeeded.
bool MusicOpen();
// Starts the table from its first event; only while open and after a successful LoadMusic.
void MusicPlay();
// Stops playing, waits until the timer has silenced every channel, then empties the table.
void MusicStop();
// MusicStop, then gives back the timer period and the MIDI output.
void MusicClose();

// True while the MIDI output is open and the timer period is held.
bool MusicIsOpen();

// The periodic timer's callback: advances the clock by one step and sends what has become
// due; once asked to stop, kills its own timer and silences all 16 channels instead.
void SequencerTick(uint32_t timerId, void* user);
