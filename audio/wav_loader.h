// Loads a 16-bit PCM WAV file from the media folder into the next free voice.
#pragma once

#include <cstddef>
#include <cstdint>

// Results below 0; 0 to 15 is the index of the voice that now holds the sound.
constexpr int kWavNotRiff = -1;
constexpr int kWavNotWave = -2;
constexpr int kWavNoFmt = -3; // the chunk after the form type is not "fmt "
constexpr int kWavNotPcm = -4;
constexpr int kWavNot16Bit = -5;
constexpr int kWavCannotOpen = -6;
constexpr int kWavTableFull = -7; // all 16 voices are taken; the table is left as it was
constexpr int kWavNoData = -8;    // the file ends before a "data" chunk
constexpr int kWavShortData = -9; // the file shrank while its samples were read
constexpr int kWavTooShort = -10; // 16 samples or fewer: nothing the mixer could play
constexpr int kWavNoMemory = -11;

// A sound file larger than this is left out without being read: fifty minutes of the game's
// mono 16-bit samples at 11025 per second, where its effects last a second or two.
constexpr std::size_t kMaxSoundFileBytes = std::size_t{64} << 20;

// Returns the voice index (0 to 15) or a negative code (-6: the file cannot be opened, is not
// a regular file or is over kMaxSoundFileBytes, which also puts one line naming it on
// standard error).
int LoadSound(const char* fileName);

// The same from a file's bytes already in memory.
int ParseWav(const uint8_t* bytes, size_t size);
