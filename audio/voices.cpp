#include "audio/voices.h"

#include "audio/mixer.h"
#include "audio/mixer_state.h"
#include "audio/voices_backend.h"
#include "platform/backend_slot.h"

namespace {

void StartVoice(SoundSource source, int index, float baseRate);

const VoicesBackend kMixerVoices{StartVoice};
BackendSlot<VoicesBackend> g_backend{kMixerVoices};

} // namespace

void PlaySound(SoundSource source, int index, float baseRate) {
    g_backend.Current().play(source, index, baseRate);
}

const VoicesBackend* SetVoicesBackend(const VoicesBackend* backend) {
    return g_backend.Set(backend);
}

namespace {

void StartVoice(SoundSource source, int index, float baseRate) {
    MixerState& m = Mixer();
    // A sound that failed to load leaves a negative index with its caller; that and any index
    // past the loaded voices start nothing.
    if (source.coordinates == nullptr || index < 0 ||
        index >= m.voiceCount.load(std::memory_order_acquire)) {
        return;
    }
    Voice& voice = m.voiceTable[index];
    if (voice.playing.load(std::memory_order_acquire)) {
        return; // still sounding: neither restarted nor moved
    }
    voice.baseRate = baseRate;
    voice.rate = baseRate;
    voice.sourcePosition = source;
    voice.readIndex = 0;
    voice.looping = false;
    voice.dryWeight = 1.0f;
    voice.behindWeight = 0.0f;
    voice.offsetLeft = 0;
    voice.offsetRight = 0;
    voice.historyIndexLeft = 0;
    voice.historyIndexRight = 0;
    voice.historySumLeft = 0;
    voice.historySumRight = 0;
    for (int i = 0; i < kVoiceHistory; ++i) {
        voice.historyLeft[i] = 0;
        voice.historyRight[i] = 0;
    }
    // Measured now, so the first pass hears no Doppler shift unless something moved since.
    float distance = 0.0f;
    if (m.listenerEye != nullptr) {
        distance = Distance(SourcePosition(source), *m.listenerEye);
    }
    voice.lastDistance = distance;
    // The first pass hears the source, and the listener this distance was measured from.
    AudioPublishPositions();
    PublishPosition(m.heardSource[index], SourcePosition(source));
    // Last: the mixer may pick the voice up the moment it sees this.
    voice.playing.store(true, std::memory_order_release);
}

} // namespace
