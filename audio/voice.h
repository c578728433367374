// One voice of the effect mixer: a loaded mono sound and where and how it is playing.
#pragma once

#include "audio/sound_source.h"

#include <atomic>
#include <cstdint>

constexpr int kMaxVoices = 16;
// Both the moving-average length of a source behind the listener and the longest lead of the
// nearer ear, in samples.
constexpr int kVoiceHistory = 16;

struct Voice {
    int16_t* sampleData;                // owned; allocated by the loader, freed by AudioClose
    int16_t historyLeft[kVoiceHistory]; // last values before smoothing
    int16_t historyRight[kVoiceHistory];
    float baseRate;             // 1.0 = one source sample per output frame
    float rate;                 // this pass's rate, Doppler included
    SoundSource sourcePosition; // copied for the passes every frame, so the voice follows it
    float lastDistance;
    float gainRight;
    float gainLeft;
    int32_t offsetRight; // 0 to 16 samples the right ear reads ahead
    int32_t offsetLeft;
    // Published last by PlaySound (release) and cleared by the mixer when the sound ends; the
    // other thread reads it with acquire, so the fields written before it are seen whole.
    std::atomic<bool> playing;
    bool looping;
    uint32_t readIndex; // source sample at which the next pass begins
    uint32_t sampleCount;
    float dryWeight;          // always 1 - behindWeight
    float behindWeight;       // 0 while the source is in front
    int32_t historyIndexLeft; // next slot to overwrite
    int32_t historyIndexRight;
    int32_t historySumLeft; // always the sum of historyLeft
    int32_t historySumRight;
};
