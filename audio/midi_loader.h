// Reads "cars.mid" from the media folder into an event table (the game's is the sequencer's).
#pragma once

#include "audio/midi_event.h"

#include <cstddef>
#include <cstdint>

// A tune file larger than this is left out without being read: real pieces are tens of
// kilobytes, and the sequencer keeps 65536 events, which no file of this size runs short of.
constexpr std::size_t kMaxTuneFileBytes = std::size_t{16} << 20;

// Returns 0 when the header is rejected, 1 otherwise. A file over kMaxTuneFileBytes is left
// out with one line on standard error naming it.
int LoadMusic(MusicTable& music);

// Prints LoadMusic's line for a tune file over kMaxTuneFileBytes without reading it, for a game
// whose music is off (no sound device), which never loads the tune: the player learns of the
// file whatever the machine's sound.
void ReportOversizedTune();

// Parses a Standard MIDI File held in memory as LoadMusic does once the file is read: appends
// its channel messages to music after the entries already there and sets its step.
// Returns 0 when a header is rejected (shorter than 6 bytes, format 2 or higher, or cut off),
// 1 otherwise. Never reads outside data[0, size).
int ParseMidi(const uint8_t* data, std::size_t size, MusicTable& music);
