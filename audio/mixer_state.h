// The effect mixer's one process-wide state: listener, ring, output blocks and voice table.
// Exposed so that tests, the fuzzer and the benchmark can look inside.
#pragma once

#include "audio/heard_position.h"
#include "audio/voice.h"
#include "common/vec3.h"
#include "platform/wave_out.h"

#include <atomic>
#include <cstdint>

constexpr int kMixFrames = 1024;                // frames per pass, one output block
constexpr int kSegmentSamples = kMixFrames * 2; // left and right
constexpr uint32_t kMixRingSamples = 65536;     // 32 segments
constexpr uint32_t kOutputBlockBytes = kSegmentSamples * sizeof(int16_t); // 4096

struct OutputBlock {
    int16_t* data;     // kOutputBlockBytes, its own heap block
    WaveBlock* header; // its own heap block
};

struct MixerState {
    // Read on the game's thread only; passes hear the copies below.
    const Vec3* listenerEye;
    const Vec3* listenerLookAt;
    // What a pass hears: the listener and each voice's source as last published from the
    // game's thread (AudioOpen, PlaySound, AudioPublishPositions), which keeps writing the
    // originals while a pass runs.
    HeardPosition heardEye;
    HeardPosition heardLookAt;
    HeardPosition heardSource[kMaxVoices];
    float hearingRange;
    int16_t* mixRing; // kMixRingSamples
    Voice voiceTable[kMaxVoices];
    OutputBlock first;
    OutputBlock second;
    WaveOut* waveOutDevice;
    uint32_t mixRingPosition; // start of the current segment
    // Raised by the loader (release) only once the new voice is complete.
    std::atomic<int32_t> voiceCount;
    std::atomic<bool> mixerActive;
    bool refillFirst;
    // Passes that have started and not finished; AudioClose waits for it to reach 0 before it
    // frees what a pass reads.
    std::atomic<int32_t> passesRunning;
};

MixerState& Mixer();

// Frees every loaded voice's samples and empties the table. Only while no pass can run: from
// AudioClose, or with the mixer inactive (tests, the fuzzer).
void ReleaseVoices();
