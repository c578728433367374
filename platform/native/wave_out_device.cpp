// The audio device's player of wave outputs: each output is a source on the shared device,
// its blocks resampled from 11025 to the device rate and handed back as their last frame is
// taken.
#include "platform/audio_device.h"
#include "platform/wave_out_internal.h"

#include <SDL.h>

#include <algorithm>

namespace {

constexpr int kChunkFrames = 256;
constexpr int kOutputFrameBytes = static_cast<int>(sizeof(float)) * kAudioDeviceChannels;

struct DevicePlayer {
    int source = 0;
    SDL_AudioStream* stream = nullptr;
    // By ring slot: the output frame count, since the stream last ran empty, at which the
    // block there has played.
    uint64_t endFrame[kWaveOutMaxQueued] = {};
    // The first fedCount queued blocks have been put into the stream.
    int fedCount = 0;
    uint64_t fedFrames = 0;    // input frames put into the stream
    uint64_t playedFrames = 0; // output frames taken from it
    bool flushed = true;       // nothing is held back in the resampler
};

DevicePlayer& PlayerOf(WaveOut& out) {
    return *static_cast<DevicePlayer*>(out.player);
}

uint64_t OutputFrames(uint64_t inputFrames) {
    return inputFrames * kAudioDeviceRate / kWaveOutRate;
}

// Takes up to frames of resampled output into buffer; hands back, through finished, each block
// whose last frame has now been taken. Runs under the output's mutex.
int TakeFrames(WaveOut& out, float* buffer, int frames, WaveBlock** finished, int* finishedCount) {
    DevicePlayer& p = PlayerOf(out);
    int wanted = frames * kOutputFrameBytes;
    while (SDL_AudioStreamAvailable(p.stream) < wanted && p.fedCount < out.count) {
        const int slot = WaveOutSlot(out, p.fedCount);
        WaveBlock* block = out.queue[slot];
        SDL_AudioStreamPut(p.stream, block->data, static_cast<int>(block->length));
        p.fedFrames += block->length / kWaveOutBytesPerFrame;
        p.endFrame[slot] = OutputFrames(p.fedFrames);
        ++p.fedCount;
        p.flushed = false;
    }
    if (SDL_AudioStreamAvailable(p.stream) < wanted && !p.flushed) {
        // Nothing more to feed: let the resampler give up the tail it holds back, and count
        // the frames still to come from what is now in the stream.
        SDL_AudioStreamFlush(p.stream);
        p.flushed = true;
        uint64_t pending =
            static_cast<uint64_t>(SDL_AudioStreamAvailable(p.stream)) / kOutputFrameBytes;
        uint64_t fedEnd = OutputFrames(p.fedFrames);
        p.playedFrames = fedEnd > pending ? fedEnd - pending : 0;
    }
    int got = SDL_AudioStreamGet(p.stream, buffer, wanted);
    int gotFrames = got > 0 ? got / kOutputFrameBytes : 0;
    p.playedFrames += static_cast<uint64_t>(gotFrames);
    while (p.fedCount > 0 && p.endFrame[WaveOutSlot(out, 0)] <= p.playedFrames) {
        --p.fedCount;
        finished[(*finishedCount)++] = WaveOutPopFront(out);
    }
    if (out.count == 0 && SDL_AudioStreamAvailable(p.stream) == 0) {
        p.fedFrames = 0;
        p.playedFrames = 0;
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

bool OpenOnDevice(WaveOut* out) {
    auto* p = new DevicePlayer;
    p->stream = SDL_NewAudioStream(AUDIO_S16SYS, kWaveOutChannels, kWaveOutRate, AUDIO_F32SYS,
                                   kAudioDeviceChannels, kAudioDeviceRate);
    out->player = p;
    if (p->stream != nullptr) {
        p->source = AudioDeviceAddSource(MixWaveOut, out, kAudioSourceEffects);
    }
    if (p->source == 0) {
        if (p->stream != nullptr) {
            SDL_FreeAudioStream(p->stream);
        }
        delete p;
        out->player = nullptr;
        return false;
    }
    return true;
}

void ResetOnDevice(WaveOut* out) {
    DevicePlayer& p = PlayerOf(*out);
    p.fedCount = 0;
    p.fedFrames = 0;
    p.playedFrames = 0;
    p.flushed = true;
    SDL_AudioStreamClear(p.stream);
}

void CloseOnDevice(WaveOut* out) {
    DevicePlayer* p = &PlayerOf(*out);
    AudioDeviceRemoveSource(p->source);
    SDL_FreeAudioStream(p->stream);
    delete p;
    out->player = nullptr;
}

} // namespace

const WaveOutBackend kWaveOutDeviceBackend{OpenOnDevice, ResetOnDevice, CloseOnDevice};
