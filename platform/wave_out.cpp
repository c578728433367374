#include "platform/wave_out.h"

#include "platform/audio_device.h"
#include "platform/wave_out_internal.h"

#include <SDL.h>

#include <algorithm>
#include <mutex>

struct Queued {
    WaveBlock* block;
    // Output frame count, since the stream last ran empty, at which the block has played.
    uint64_t endFrame;
};

struct WaveOut {
    WaveBlockDone done = nullptr;
    void* user = nullptr;
    bool manual = false;
    int source = 0;
    SDL_AudioStream* stream = nullptr;

    // Guards everything below. Lock order: the audio device first, then this; the done
    // callback runs with neither held by the output itself, so it may write again.
    std::mutex mutex;
    Queued queue[kWaveOutMaxQueued] = {};
    int head = 0;
    int count = 0;
    // The first fedCount queued blocks have been put into the stream.
    int fedCount = 0;
    uint64_t fedFrames = 0;    // input frames put into the stream
    uint64_t playedFrames = 0; // output frames taken from it
    bool flushed = true;       // nothing is held back in the resampler
};

namespace {

constexpr int kChunkFrames = 256;
constexpr int kOutputFrameBytes = static_cast<int>(sizeof(float)) * kAudioDeviceChannels;

bool g_manual = false;
bool g_failManualOpen = false;
WaveOut* g_currentManual = nullptr;

Queued& At(WaveOut& out, int index) {
    return out.queue[(out.head + index) % kWaveOutMaxQueued];
}

void PopFront(WaveOut& out) {
    out.head = (out.head + 1) % kWaveOutMaxQueued;
    --out.count;
}

uint64_t OutputFrames(uint64_t inputFrames) {
    return inputFrames * kAudioDeviceRate / kWaveOutRate;
}

void MarkHandedBack(WaveBlock* block) {
    block->flags = (block->flags & ~kWaveBlockQueued) | kWaveBlockDone;
}

// Takes up to frames of resampled output into buffer; hands back, through finished, each block
// whose last frame has now been taken. Runs under the output's mutex.
int TakeFrames(WaveOut& out, float* buffer, int frames, WaveBlock** finished, int* finishedCount) {
    int wanted = frames * kOutputFrameBytes;
    while (SDL_AudioStreamAvailable(out.stream) < wanted && out.fedCount < out.count) {
        WaveBlock* block = At(out, out.fedCount).block;
        SDL_AudioStreamPut(out.stream, block->data, static_cast<int>(block->length));
        out.fedFrames += block->length / kWaveOutBytesPerFrame;
        At(out, out.fedCount).endFrame = OutputFrames(out.fedFrames);
        ++out.fedCount;
        out.flushed = false;
    }
    if (SDL_AudioStreamAvailable(out.stream) < wanted && !out.flushed) {
        // Nothing more to feed: let the resampler give up the tail it holds back, and count
        // the frames still to come from what is now in the stream.
        SDL_AudioStreamFlush(out.stream);
        out.flushed = true;
        uint64_t pending =
            static_cast<uint64_t>(SDL_AudioStreamAvailable(out.stream)) / kOutputFrameBytes;
        uint64_t fedEnd = OutputFrames(out.fedFrames);
        out.playedFrames = fedEnd > pending ? fedEnd - pending : 0;
    }
    int got = SDL_AudioStreamGet(out.stream, buffer, wanted);
    int gotFrames = got > 0 ? got / kOutputFrameBytes : 0;
    out.playedFrames += static_cast<uint64_t>(gotFrames);
    while (out.fedCount > 0 && At(out, 0).endFrame <= out.playedFrames) {
        WaveBlock* block = At(out, 0).block;
        PopFront(out);
        --out.fedCount;
        MarkHandedBack(block);
        finished[(*finishedCount)++] = block;
    }
    if (out.count == 0 && SDL_AudioStreamAvailable(out.stream) == 0) {
        out.fedFrames = 0;
        out.playedFrames = 0;
    }
    return gotFrames;
}

void MixWaveOut(void* user, float* mixed, int frames) {
    WaveOut& out = *static_cast<WaveOut*>(user);
    float buffer[kChunkFrames * kAudioDeviceChannels];
    WaveBlock* finished[kWaveOutMaxQueued];
    int produced = 0;
    while (produced < frames) {
        int finishedCount = 0;
        int gotFrames;
        {
            std::lock_guard<std::mutex> lock(out.mutex);
            gotFrames = TakeFrames(out, buffer, std::min(frames - produced, kChunkFrames), finished,
                                   &finishedCount);
        }
        float* into = mixed + produced * kAudioDeviceChannels;
        for (int i = 0; i < gotFrames * kAudioDeviceChannels; ++i) {
            into[i] += buffer[i];
        }
        produced += gotFrames;
        for (int i = 0; i < finishedCount; ++i) {
            out.done(out.user, finished[i]);
        }
        if (gotFrames == 0 && finishedCount == 0) {
            break; // underrun: the rest of this buffer stays silent
        }
    }
}

} // namespace

void SetWaveOutManual(bool manual, bool failOpen) {
    g_manual = manual;
    g_failManualOpen = failOpen;
}

WaveOut* CurrentManualWaveOut() {
    return g_currentManual;
}

uint32_t WaveOutOpen(WaveOut** out, WaveBlockDone done, void* user) {
    if (out == nullptr) {
        return kWaveOutErrorInvalid;
    }
    *out = nullptr;
    if (done == nullptr) {
        return kWaveOutErrorInvalid;
    }
    auto* wave = new WaveOut;
    wave->done = done;
    wave->user = user;
    if (g_manual) {
        if (g_failManualOpen) {
            delete wave;
            return kWaveOutErrorNoDevice;
        }
        wave->manual = true;
        g_currentManual = wave;
        *out = wave;
        return kWaveOutNoError;
    }
    wave->stream = SDL_NewAudioStream(AUDIO_S16SYS, kWaveOutChannels, kWaveOutRate, AUDIO_F32SYS,
                                      kAudioDeviceChannels, kAudioDeviceRate);
    if (wave->stream != nullptr) {
        wave->source = AudioDeviceAddSource(MixWaveOut, wave);
    }
    if (wave->source == 0) {
        if (wave->stream != nullptr) {
            SDL_FreeAudioStream(wave->stream);
        }
        delete wave;
        return kWaveOutErrorNoDevice;
    }
    *out = wave;
    return kWaveOutNoError;
}

uint32_t WaveOutPrepare(WaveOut* out, WaveBlock* block) {
    if (out == nullptr || block == nullptr || block->data == nullptr) {
        return kWaveOutErrorInvalid;
    }
    if (block->length == 0 || block->length % kWaveOutBytesPerFrame != 0) {
        return kWaveOutErrorBadLength;
    }
    std::lock_guard<std::mutex> lock(out->mutex);
    if ((block->flags & kWaveBlockQueued) != 0) {
        return kWaveOutErrorStillQueued;
    }
    block->flags = kWaveBlockPrepared | kWaveBlockDone;
    return kWaveOutNoError;
}

uint32_t WaveOutUnprepare(WaveOut* out, WaveBlock* block) {
    if (out == nullptr || block == nullptr) {
        return kWaveOutErrorInvalid;
    }
    std::lock_guard<std::mutex> lock(out->mutex);
    if ((block->flags & kWaveBlockQueued) != 0) {
        return kWaveOutErrorStillQueued;
    }
    block->flags &= ~kWaveBlockPrepared;
    return kWaveOutNoError;
}

uint32_t WaveOutWrite(WaveOut* out, WaveBlock* block) {
    if (out == nullptr || block == nullptr || block->data == nullptr) {
        return kWaveOutErrorInvalid;
    }
    std::lock_guard<std::mutex> lock(out->mutex);
    if ((block->flags & kWaveBlockPrepared) == 0) {
        return kWaveOutErrorUnprepared;
    }
    if ((block->flags & kWaveBlockQueued) != 0) {
        return kWaveOutErrorStillQueued;
    }
    if (out->count == static_cast<int>(kWaveOutMaxQueued)) {
        return kWaveOutErrorQueueFull;
    }
    block->flags = (block->flags & ~kWaveBlockDone) | kWaveBlockQueued;
    At(*out, out->count) = Queued{block, 0};
    ++out->count;
    return kWaveOutNoError;
}

uint32_t WaveOutReset(WaveOut* out) {
    if (out == nullptr) {
        return kWaveOutErrorInvalid;
    }
    WaveBlock* handedBack[kWaveOutMaxQueued];
    int count = 0;
    // Holding the device keeps the audio thread out for the whole reset, so no block can be
    // handed back twice and no mix is running when this returns.
    AudioDeviceLock();
    {
        std::lock_guard<std::mutex> lock(out->mutex);
        while (out->count > 0) {
            WaveBlock* block = At(*out, 0).block;
            PopFront(*out);
            MarkHandedBack(block);
            handedBack[count++] = block;
        }
        out->head = 0;
        out->fedCount = 0;
        out->fedFrames = 0;
        out->playedFrames = 0;
        out->flushed = true;
        if (out->stream != nullptr) {
            SDL_AudioStreamClear(out->stream);
        }
    }
    for (int i = 0; i < count; ++i) {
        out->done(out->user, handedBack[i]);
    }
    AudioDeviceUnlock();
    return kWaveOutNoError;
}

uint32_t WaveOutClose(WaveOut* out) {
    if (out == nullptr) {
        return kWaveOutErrorInvalid;
    }
    WaveOutReset(out);
    if (out->manual) {
        if (g_currentManual == out) {
            g_currentManual = nullptr;
        }
    } else {
        AudioDeviceRemoveSource(out->source);
        SDL_FreeAudioStream(out->stream);
    }
    delete out;
    return kWaveOutNoError;
}

WaveBlock* WaveOutPlayFront(WaveOut* out) {
    if (out == nullptr) {
        return nullptr;
    }
    WaveBlock* block = nullptr;
    {
        std::lock_guard<std::mutex> lock(out->mutex);
        if (out->count == 0) {
            return nullptr;
        }
        block = At(*out, 0).block;
        PopFront(*out);
        MarkHandedBack(block);
    }
    out->done(out->user, block);
    return block;
}

size_t WaveOutQueuedCount(WaveOut* out) {
    if (out == nullptr) {
        return 0;
    }
    std::lock_guard<std::mutex> lock(out->mutex);
    return static_cast<size_t>(out->count);
}
