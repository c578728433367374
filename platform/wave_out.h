// PCM wave output: queued blocks of 16-bit stereo at 11025 frames per second, played in queue
// order on the shared audio device, each handed back through a callback once played.
#pragma once

#include <cstdint>

constexpr uint32_t kWaveOutRate = 11025;
constexpr uint32_t kWaveOutChannels = 2;
constexpr uint32_t kWaveOutBytesPerFrame = 4;

constexpr uint32_t kWaveOutNoError = 0;
constexpr uint32_t kWaveOutErrorNoDevice = 2;     // no usable audio device
constexpr uint32_t kWaveOutErrorInvalid = 5;      // no handle, or a block without data
constexpr uint32_t kWaveOutErrorBadLength = 11;   // empty or not whole frames
constexpr uint32_t kWaveOutErrorStillQueued = 33; // the block is waiting to play
constexpr uint32_t kWaveOutErrorUnprepared = 34;  // written before it was prepared
constexpr uint32_t kWaveOutErrorQueueFull = 35;   // more than kWaveOutMaxQueued blocks

constexpr uint32_t kWaveOutMaxQueued = 64;

// Block flags.
constexpr uint32_t kWaveBlockDone = 0x1; // played or handed back; the owner may refill it
constexpr uint32_t kWaveBlockPrepared = 0x2;
constexpr uint32_t kWaveBlockQueued = 0x10;

// One block of frames owned by the caller; it must stay put while it is prepared.
struct WaveBlock {
    void* data;      // interleaved signed 16-bit left, right
    uint32_t length; // bytes, a whole number of frames
    uint32_t flags;
    void* user; // the caller's own
};

struct WaveOut;

// Runs once for every block that has played to its end, on the audio thread, and for every
// block that WaveOutReset hands back, on the thread that resets. The block is already marked
// done and no longer queued, so the callback may refill it and write it again. It must not
// close the output.
using WaveBlockDone = void (*)(void* user, WaveBlock* block);

// Opens a wave output as a source on the audio device (opening the device if it is the
// first). kWaveOutErrorNoDevice when there is no usable device; *out is then nullptr.
uint32_t WaveOutOpen(WaveOut** out, WaveBlockDone done, void* user);

// Prepares a block for writing; it is marked prepared and done.
uint32_t WaveOutPrepare(WaveOut* out, WaveBlock* block);
uint32_t WaveOutUnprepare(WaveOut* out, WaveBlock* block);

// Queues a prepared block behind those already queued; it starts playing when they have. May
// be called from inside the done callback.
uint32_t WaveOutWrite(WaveOut* out, WaveBlock* block);

// Stops playback and hands back every queued block in queue order: each is marked done and
// passed to the done callback before WaveOutReset returns. Whatever was still to play of
// them is dropped. When it returns, no callback is running on the audio thread.
uint32_t WaveOutReset(WaveOut* out);

// Resets, then leaves the audio device (closing it if this was the last source).
uint32_t WaveOutClose(WaveOut* out);
