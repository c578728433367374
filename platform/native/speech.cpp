#include "platform/speech.h"

#include "platform/audio_device.h"
#include "platform/backend_slot.h"
#include "platform/speech_backend.h"

#include <SDL.h>
#include <espeak-ng/espeak_ng.h>
#include <espeak-ng/speak_lib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>

namespace {

// espeak-ng hands over its samples in pieces this long; short pieces let the first words
// reach the device while the rest of the line is still being made.
constexpr int kSynthPieceMs = 50;
constexpr const char* kVoiceName = "en";
// Device-rate samples taken from the resampler at a time.
constexpr int kResampledPiece = 4096;

// About 1.5 s of device-rate mono. Synthesis runs hundreds of times faster than playback, so
// the worker fills this and then waits for the audio thread to make room.
constexpr uint32_t kRingSize = 1u << 16;
constexpr uint32_t kRingMask = kRingSize - 1;
constexpr auto kRoomWait = std::chrono::milliseconds(5);

// Where the samples of the line being synthesized go: a test's buffer, or the player.
struct Player;
struct Sink {
    std::vector<int16_t>* capture;
    Player* player;
};

struct Engine {
    // espeak-ng keeps its state in globals and is not reentrant: every call into it, and
    // every field here, is under this lock.
    std::mutex mutex;
    bool loaded = false;
    // espeak-ng 1.51 hangs in its own shutdown once it has been loaded, used and shut down
    // before, so it is loaded at most once per process and a failed load is not retried.
    bool failed = false;
    int rate = 0;
    Sink* sink = nullptr;
};

struct Player {
    // Guards open and queue; the worker sleeps on wake.
    std::mutex mutex;
    std::condition_variable wake;
    bool open = false;
    std::deque<std::string> queue;
    std::atomic<bool> stop{false};
    std::thread worker;
    int source = 0;
    // SDL's band-limited resampler from the synthesizer's rate to the device rate; only the
    // worker uses it while the service is open. Interpolating instead would leave mirror
    // images of the voice above the synthesizer's own band.
    SDL_AudioStream* resampler = nullptr;
    std::vector<float> resampled;
    // One writer (the worker) and one reader (the audio thread); each counter only grows.
    float ring[kRingSize] = {};
    std::atomic<uint32_t> written{0};
    std::atomic<uint32_t> played{0};
};

Engine g_engine;
Player g_player;

// The backend the service is open on (nullptr while closed), and the one it opens next.
std::mutex g_serviceMutex;
const SpeechServiceBackend* g_openBackend = nullptr;

void ReleaseAtExit();

void FreeResampler(Player& p) {
    if (p.resampler != nullptr) {
        SDL_FreeAudioStream(p.resampler);
        p.resampler = nullptr;
    }
}

// Copies samples into the ring, waiting for room; false once the service is closing.
bool Emit(Player& p, const float* samples, size_t count) {
    while (count > 0) {
        uint32_t written = p.written.load(std::memory_order_relaxed);
        uint32_t room = kRingSize - (written - p.played.load(std::memory_order_acquire));
        if (p.stop.load()) {
            return false;
        }
        if (room == 0) {
            std::unique_lock<std::mutex> lock(p.mutex);
            p.wake.wait_for(lock, kRoomWait, [&p] { return p.stop.load(); });
            continue;
        }
        uint32_t n = static_cast<uint32_t>(std::min<size_t>(room, count));
        for (uint32_t i = 0; i < n; ++i) {
            p.ring[(written + i) & kRingMask] = samples[i];
        }
        p.written.store(written + n, std::memory_order_release);
        samples += n;
        count -= n;
    }
    return true;
}

// Plays whatever the resampler has ready; false once the service is closing.
bool EmitResampled(Player& p) {
    for (;;) {
        const int got = SDL_AudioStreamGet(p.resampler, p.resampled.data(),
                                           static_cast<int>(p.resampled.size() * sizeof(float)));
        if (got <= 0) {
            return true;
        }
        if (!Emit(p, p.resampled.data(), static_cast<size_t>(got) / sizeof(float))) {
            return false;
        }
    }
}

// espeak-ng's synthesis callback; a null piece ends the line. Returning 1 cuts the line off.
int OnSynthesized(short* wav, int count, espeak_EVENT*) {
    Sink* sink = g_engine.sink;
    if (wav == nullptr || count <= 0 || sink == nullptr) {
        return 0;
    }
    if (sink->capture != nullptr) {
        sink->capture->insert(sink->capture->end(), wav, wav + count);
        return 0;
    }
    Player& p = *sink->player;
    if (SDL_AudioStreamPut(p.resampler, wav, count * static_cast<int>(sizeof(short))) != 0) {
        return 0; // out of memory: this piece is not heard
    }
    return EmitResampled(p) ? 0 : 1;
}

// The synthesizer's sample rate, or 0 when it cannot be loaded. Engine lock held.
int LoadEngine() {
    Engine& e = g_engine;
    if (e.loaded) {
        return e.rate;
    }
    if (e.failed) {
        return 0;
    }
    e.failed = true;
    espeak_ng_InitializePath(nullptr);
    espeak_ng_ERROR_CONTEXT context = nullptr;
    if (espeak_ng_Initialize(&context) != ENS_OK) {
        espeak_ng_ClearErrorContext(&context);
        return 0;
    }
    // Retrieval mode: espeak-ng's own playback fails without a word when no sound server
    // runs, so it only synthesizes and the device plays.
    if (espeak_ng_InitializeOutput(ENOUTPUT_MODE_SYNCHRONOUS, kSynthPieceMs, nullptr) != ENS_OK ||
        espeak_ng_SetVoiceByName(kVoiceName) != ENS_OK || espeak_ng_GetSampleRate() <= 0) {
        espeak_ng_Terminate();
        return 0;
    }
    espeak_SetSynthCallback(OnSynthesized);
    e.rate = espeak_ng_GetSampleRate();
    e.loaded = true;
    e.failed = false;
    // Registered after every static of this program is built, so it runs before any of them
    // (the audio device among them) is torn down.
    std::atexit(ReleaseAtExit);
    return e.rate;
}

// Engine lock held and engine loaded.
void Synthesize(const char* markup, Sink& sink) {
    g_engine.sink = &sink;
    espeak_ng_Synthesize(markup, std::strlen(markup) + 1, 0, POS_CHARACTER, 0,
                         espeakCHARS_UTF8 | espeakSSML, nullptr, nullptr);
    g_engine.sink = nullptr;
}

void SpeakLine(Player& p, const std::string& line) {
    std::lock_guard<std::mutex> lock(g_engine.mutex);
    Sink sink{nullptr, &p};
    Synthesize(line.c_str(), sink);
    // The resampler holds back the last few milliseconds until told the line is over.
    SDL_AudioStreamFlush(p.resampler);
    EmitResampled(p);
    SDL_AudioStreamClear(p.resampler);
}

void Work(Player* p) {
    for (;;) {
        std::string line;
        {
            std::unique_lock<std::mutex> lock(p->mutex);
            p->wake.wait(lock, [p] { return p->stop.load() || !p->queue.empty(); });
            if (p->stop.load()) {
                return;
            }
            line = std::move(p->queue.front());
            p->queue.pop_front();
        }
        SpeakLine(*p, line);
    }
}

// Runs on the audio thread; what has not been synthesized yet simply is not heard yet.
void MixSpeech(void* user, float* out, int frames) {
    auto& p = *static_cast<Player*>(user);
    uint32_t played = p.played.load(std::memory_order_relaxed);
    uint32_t available = p.written.load(std::memory_order_acquire) - played;
    uint32_t n = std::min<uint32_t>(available, static_cast<uint32_t>(frames));
    for (uint32_t i = 0; i < n; ++i) {
        float sample = p.ring[(played + i) & kRingMask];
        out[i * 2] += sample;
        out[i * 2 + 1] += sample;
    }
    p.played.store(played + n, std::memory_order_release);
}

void ReleaseAtExit() {
    SpeechServiceClose();
    std::lock_guard<std::mutex> lock(g_engine.mutex);
    if (g_engine.loaded) {
        espeak_ng_Terminate();
        g_engine.loaded = false;
    }
}

bool OpenPlayer() {
    Player& p = g_player;
    int rate;
    {
        std::lock_guard<std::mutex> lock(g_engine.mutex);
        rate = LoadEngine();
    }
    if (rate <= 0) {
        return false;
    }
    p.resampler = SDL_NewAudioStream(AUDIO_S16SYS, 1, rate, AUDIO_F32SYS, 1, kAudioDeviceRate);
    if (p.resampler == nullptr) {
        return false;
    }
    p.resampled.assign(kResampledPiece, 0.0f);
    p.written.store(0);
    p.played.store(0);
    p.stop.store(false);
    p.source = AudioDeviceAddSource(MixSpeech, &p, kAudioSourceSpeech);
    if (p.source == 0) {
        FreeResampler(p);
        return false;
    }
    try {
        p.worker = std::thread(Work, &p);
    } catch (const std::system_error&) {
        AudioDeviceRemoveSource(p.source);
        p.source = 0;
        FreeResampler(p);
        return false;
    }
    std::lock_guard<std::mutex> lock(p.mutex);
    p.open = true;
    return true;
}

void QueueLine(const char* utf8Markup) {
    Player& p = g_player;
    std::unique_lock<std::mutex> lock(p.mutex);
    if (!p.open) {
        return;
    }
    p.queue.emplace_back(utf8Markup);
    lock.unlock();
    p.wake.notify_all();
}

void ClosePlayer() {
    Player& p = g_player;
    {
        std::lock_guard<std::mutex> lock(p.mutex);
        if (!p.open) {
            return;
        }
        p.open = false;
        p.queue.clear();
        p.stop.store(true);
    }
    p.wake.notify_all();
    if (p.source != 0) {
        // Off the device first, so nothing reads the ring while the worker winds down.
        AudioDeviceRemoveSource(p.source);
        p.source = 0;
    }
    if (p.worker.joinable()) {
        p.worker.join();
    }
    FreeResampler(p);
}

int WaitingLines() {
    std::lock_guard<std::mutex> lock(g_player.mutex);
    return static_cast<int>(g_player.queue.size());
}

const SpeechServiceBackend kEspeakBackend{OpenPlayer, QueueLine, WaitingLines, ClosePlayer};
BackendSlot<SpeechServiceBackend> g_chosenBackend{kEspeakBackend};

} // namespace

const SpeechServiceBackend* SetSpeechServiceBackend(const SpeechServiceBackend* backend) {
    return g_chosenBackend.Set(backend);
}

bool SpeechServiceOpen() {
    std::lock_guard<std::mutex> lock(g_serviceMutex);
    if (g_openBackend != nullptr) {
        return true;
    }
    const SpeechServiceBackend* backend = &g_chosenBackend.Current();
    if (!backend->open()) {
        return false;
    }
    g_openBackend = backend;
    return true;
}

void SpeechServiceSpeak(const char* utf8Markup) {
    if (utf8Markup == nullptr) {
        return;
    }
    // One caller at a time gets past the count, and the worker only ever takes lines off the
    // queue, so the queue never grows past the limit.
    std::lock_guard<std::mutex> lock(g_serviceMutex);
    if (g_openBackend != nullptr && g_openBackend->waiting() < kSpeechServiceMaxQueued) {
        g_openBackend->speak(utf8Markup);
    }
}

void SpeechServiceClose() {
    const SpeechServiceBackend* backend = nullptr;
    {
        std::lock_guard<std::mutex> lock(g_serviceMutex);
        backend = g_openBackend;
        g_openBackend = nullptr;
    }
    if (backend != nullptr) {
        backend->close();
    }
}

bool SpeechSynthesizeOffline(const char* utf8Markup, std::vector<int16_t>& out, int& rate) {
    out.clear();
    rate = 0;
    if (utf8Markup == nullptr) {
        return false;
    }
    std::lock_guard<std::mutex> lock(g_engine.mutex);
    if (LoadEngine() <= 0) {
        return false;
    }
    Sink sink{&out, nullptr};
    Synthesize(utf8Markup, sink);
    rate = g_engine.rate;
    return true;
}
