#include "platform/audio_device.h"

#include "platform/audio_device_tap.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <mutex>

namespace {

constexpr int kMaxSources = 8;

struct Source {
    int handle;
    AudioSourceMix mix;
    void* user;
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
};

Device g_device;
bool g_allowed = true;

void MixSources(void*, Uint8* stream, int length) {
    auto* out = reinterpret_cast<float*>(stream);
    int frames = length / static_cast<int>(sizeof(float) * kAudioDeviceChannels);
    std::memset(stream, 0, static_cast<size_t>(length));
    for (int i = 0; i < g_device.sourceCount; ++i) {
        g_device.sources[i].mix(g_device.sources[i].user, out, frames);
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

int AudioDeviceAddSource(AudioSourceMix mix, void* user) {
    if (mix == nullptr) {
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
    g_device.sources[g_device.sourceCount++] = Source{handle, mix, user};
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
