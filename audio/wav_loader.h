// Loads a 16-bit PCM WAV file from the media folder into the next free voice: a parse of the
// file's bytes, then the samples copied into the voice table.
#pragma once

#include <cstddef>
#include <cstdint>

// Results below 0; 0 to 15 is the index of the voice that now holds the sound.
constexpr int kWavNotRiff = -1;
constexpr int kWavNotWave = -2;
constexpr int kWavNoFmt = -3; // the chunk after the form type is not "fmt "
constexpr int kWavNotPcm = -4;
constexpr int kWavNot16Bit = -5;
constexpr int kWavCannotOpen = -6; // cannot be opened, or not read to its end
constexpr int kWavTableFull = -7;  // all 16 voices are taken; the table is left as it was
constexpr int kWavNoData = -8;     // the file ends before a "data" chunk
constexpr int kWavTooLarge = -9;   // more than kMaxSoundFileBytes
constexpr int kWavTooShort = -10;  // 16 samples or fewer: nothing the mixer could play
constexpr int kWavNoMemory = -11;

// Far beyond any effect (a minute of the mixer's mono is 1.3 MB; this is fifty minutes); a
// larger file is refused before it is held in memory.
constexpr std::size_t kMaxSoundFileBytes = std::size_t{64} << 20;

// What a WAV file's bytes hold for the mixer: the data chunk's samples, little-endian, inside
// the bytes that were parsed, or the code of the first check that failed. The channel count and
// rate are as the header gives them; the mixer plays every sound as one channel at its own
// rate whatever they say.
struct WavSamples {
    int result;           // 0, or one of the negative codes above
    const uint8_t* bytes; // sampleCount 16-bit samples, low byte first
    uint32_t sampleCount;
    uint16_t channels;
    uint32_t sampleRate;
};

// Reads the header, walks the chunks to "data" and takes what the file holds of it. Touches
// nothing but its result; never reads outside bytes[0, size).
WavSamples ParseWavSamples(const uint8_t* bytes, size_t size);

// Copies parsed samples into the next free voice: the voice index, or the parse's own code,
// kWavTableFull or kWavNoMemory.
int InstallSound(const WavSamples& sound);

// A file's bytes already in memory, parsed and installed.
int ParseWav(const uint8_t* bytes, size_t size);

// Returns the voice index (0 to 15) or a negative code (-6: the file cannot be opened or is
// not a regular file; -9: it is over kMaxSoundFileBytes, which also puts one line naming it
// on standard error).
int LoadSound(const char* fileName);
