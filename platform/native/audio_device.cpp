#include "platform/audio_device.h"

#include "platform/audio_device_tap.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>

namespace {

constexpr int kMaxSources = 8;

struct Source {
    int handle;
    AudioSourceMix mix;
    void* user;
    AudioSourceKind kind;
};

struct Device {
    // Serialises registrations from the main thread; the source table itself is changed only
    // under SDL's device lock, which the audio thread holds while it mixes.
    std::mutex registration;
    SDL_AudioDeviceID id = 0;
    Source sources[kMaxSources] = {};
    int sourceCount = 0;
    int nextHandle = 1;
    AudioDeviceTap tap = nullptr;
    void* tapUser = nullptr;
    // The factor each kind was heard at by the end of the last buffer; the audio thread's own.
    float heardGain[kAudioSourceKinds] = {};
    // Where a source mixes while its factor is not 1, a chunk at a time.
    float scratch[kAudioDeviceFrames * kAudioDeviceChannels] = {};
};

Device g_device;
bool g_allowed = true;
// The player's factors, set from the main thread and read once a buffer by the audio thread.
std::atomic<float> g_gain[kAudioSourceKinds] = {{1.0f}, {1.0f}, {1.0f}};

// A source whose factor is or becomes something other than 1 mixes into the scratch area,
// which goes into the buffer scaled by a factor gliding linearly from `from` to `to` across the
// buffer's frames: a change of volume never steps, so it never clicks.
void MixScaled(const Source& source, float* out, int frames, float from, float to) {
    const float step = (to - from) / static_cast<float>(frames);
    for (int done = 0; done < frames; done += kAudioDeviceFrames) {
        const int chunk = std::min(frames - done, kAudioDeviceFrames);
        std::memset(g_device.scratch, 0, sizeof(float) * kAudioDeviceChannels * chunk);
        source.mix(source.user, g_device.scratch, chunk);
        float* into = out + done * kAudioDeviceChannels;
        for (int frame = 0; frame < chunk; ++frame) {
            const float gain = frame + done + 1 == frames
                                   ? to
                                   : from + step * static_cast<float>(frame + done + 1);
            for (int channel = 0; channel < kAudioDeviceChannels; ++channel) {
                const int i = frame * kAudioDeviceChannels + channel;
                into[i] += g_device.scratch[i] * gain;
            }
        }
    }
}

void MixSources(void*, Uint8* stream, int length) {
    auto* out = reinterpret_cast<float*>(stream);
    int frames = length / static_cast<int>(sizeof(float) * kAudioDeviceChannels);
    std::memset(stream, 0, static_cast<size_t>(length));
    float wanted[kAudioSourceKinds];
    for (int kind = 0; kind < kAudioSourceKinds; ++kind) {
        wanted[kind] = g_gain[kind].load(std::memory_order_relaxed);
    }
    for (int i = 0; i < g_device.sourceCount; ++i) {
        const Source& source = g_device.sources[i];
        const float from = g_device.heardGain[source.kind];
        const float to = wanted[source.kind];
        // At the game's own level a source adds straight into the buffer, exactly as it did
        // before there was a volume.
        if (from == 1.0f && to == 1.0f) {
            source.mix(source.user, out, frames);
        } else if (frames > 0) {
            MixScaled(source, out, frames, from, to);
        }
    }
    for (int kind = 0; kind < kAudioSourceKinds; ++kind) {
        g_device.heardGain[kind] = wanted[kind];
    }
    for (int i = 0; i < frames * kAudioDeviceChannels; ++i) {
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
    }
    if (g_device.tap != nullptr) {
        g_device.tap(g_device.tapUser, out, frames);
    }
}

bool OpenDevice() {
    if (!g_allowed) {
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = kAudioDeviceRate;
    want.format = AUDIO_F32SYS;
    want.channels = kAudioDeviceChannels;
    want.samples = kAudioDeviceFrames;
    want.callback = MixSources;
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts to whatever the hardware wants, so every source can
    // rely on the one fixed format.
    // A device that opens starts at the factors already chosen: there is nothing to glide from.
    for (int kind = 0; kind < kAudioSourceKinds; ++kind) {
        g_device.heardGain[kind] = g_gain[kind].load(std::memory_order_relaxed);
    }
    g_device.id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (g_device.id == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

void CloseDevice() {
    SDL_CloseAudioDevice(g_device.id);
    g_device.id = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

} // namespace

void SetAudioDeviceAllowed(bool allowed) {
    g_allowed = allowed;
}

void SetAudioDeviceGain(AudioSourceKind kind, float gain) {
    if (kind < 0 || kind >= kAudioSourceKinds) {
        return;
    }
    // Not a number counts as silence.
    const float kept = gain >= 1.0f ? 1.0f : gain > 0.0f ? gain : 0.0f;
    g_gain[kind].store(kept, std::memory_order_relaxed);
}

int AudioDeviceAddSource(AudioSourceMix mix, void* user, AudioSourceKind kind) {
    if (mix == nullptr || kind < 0 || kind >= kAudioSourceKinds) {
        return 0;
    }
    std::lock_guard<std::mutex> lock(g_device.registration);
    if (g_device.sourceCount == kMaxSources) {
        return 0;
    }
    bool opened = false;
    if (g_device.id == 0) {
        if (!OpenDevice()) {
            return 0;
        }
        opened = true;
    }
    int handle = g_device.nextHandle++;
    SDL_LockAudioDevice(g_device.id);
    g_device.sources[g_device.sourceCount++] = Source{handle, mix, user, kind};
    SDL_UnlockAudioDevice(g_device.id);
    if (opened) {
        SDL_PauseAudioDevice(g_device.id, 0);
    }
    return handle;
}

void AudioDeviceRemoveSource(int handle) {
    std::lock_guard<std::mutex> lock(g_device.registration);
    int index = 0;
    while (index < g_device.sourceCount && g_device.sources[index].handle != handle) {
        ++index;
    }
    if (index == g_device.sourceCount) {
        return;
    }
    SDL_LockAudioDevice(g_device.id);
    std::copy(g_device.sources + index + 1, g_device.sources + g_device.sourceCount,
              g_device.sources + index);
    --g_device.sourceCount;
    SDL_UnlockAudioDevice(g_device.id);
    if (g_device.sourceCount == 0) {
        CloseDevice();
    }
}

void AudioDeviceLock() {
    if (g_device.id != 0) {
        SDL_LockAudioDevice(g_device.id);
    }
}

void AudioDeviceUnlock() {
    if (g_device.id != 0) {
        SDL_UnlockAudioDevice(g_device.id);
    }
}

void SetAudioDeviceTap(AudioDeviceTap tap, void* user) {
    std::lock_guard<std::mutex> lock(g_device.registration);
    AudioDeviceLock();
    g_device.tap = tap;
    g_device.tapUser = user;
    AudioDeviceUnlock();
}
