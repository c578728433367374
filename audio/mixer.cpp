#include "audio/mixer.h"

#include "audio/mixer_state.h"
#include "audio/spatialize.h"
#include "platform/wave_out.h"

#include <cstring>
#include <new>
#include <thread>

namespace {

MixerState g_mixer;

constexpr int32_t kSampleMax = 32767;
// Not -32768: the output stays symmetric about zero.
constexpr int32_t kSampleMin = -32767;

// 2^32: a read position this far or farther does not fit a 32-bit sample index.
constexpr float kIndexOverflow = 4294967296.0f;

int16_t ClipAdd(int16_t into, int32_t value) {
    int32_t sum = into + value;
    if (sum > kSampleMax) {
        sum = kSampleMax;
    } else if (sum < kSampleMin) {
        sum = kSampleMin;
    }
    return static_cast<int16_t>(sum);
}

// Where a read lands: t = p0 + j x rate truncated toward zero. False when it is past the end:
// at or beyond limit, below 0, or not a number at all (a broken rate).
bool ReadPosition(uint32_t p0, int j, float rate, uint32_t limit, uint32_t* t) {
    const float position = static_cast<float>(p0) + static_cast<float>(j) * rate;
    if (!(position > -1.0f) || position >= kIndexOverflow) {
        return false;
    }
    const auto index = static_cast<uint32_t>(position);
    if (index >= limit) {
        return false;
    }
    *t = index;
    return true;
}

// A gain is at most 1 by construction, give or take a rounding (a source right at the listener
// can come out a hair above); NaN from a broken position or a negative gain is silence. The
// products below then always fit a 16-bit sample.
float SafeGain(float gain) {
    if (gain > 1.0f) {
        return 1.0f;
    }
    return gain >= 0.0f ? gain : 0.0f;
}

int32_t SafeOffset(int32_t offset) {
    return offset >= 0 && offset <= kVoiceHistory ? offset : 0;
}

// Adds one channel's value to its 16-value history and returns the value to mix: the dry value
// blended with the history's moving average while the source is behind.
int32_t Smooth(int32_t value, int16_t* history, int32_t& index, int32_t& sum, float behind,
               float dry) {
    sum += value - history[index];
    history[index] = static_cast<int16_t>(value);
    index = (index + 1) % kVoiceHistory;
    if (behind > 0.0f) {
        const float wet = static_cast<float>(sum) * behind * 0.0625f;
        const auto dryPart =
            static_cast<float>(static_cast<int32_t>(static_cast<float>(value) * dry));
        return static_cast<int32_t>(wet + dryPart);
    }
    return value;
}

void MixVoice(Voice& voice, int16_t* segment) {
    // A sound of 16 samples or fewer has nothing it could read with a 16-sample lead; the
    // loader refuses such files, and a record made otherwise stops at once.
    if (voice.sampleCount <= static_cast<uint32_t>(kVoiceHistory) || voice.sampleData == nullptr) {
        voice.readIndex = 0;
        voice.playing.store(false, std::memory_order_release);
        return;
    }
    const float rate = voice.rate;
    uint32_t p0 = voice.readIndex;
    const float gainLeft = SafeGain(voice.gainLeft);
    const float gainRight = SafeGain(voice.gainRight);
    const int32_t offsetLeft = SafeOffset(voice.offsetLeft);
    const int32_t offsetRight = SafeOffset(voice.offsetRight);
    const float behind = voice.behindWeight;
    const float dry = voice.dryWeight;
    const uint32_t limit = voice.sampleCount - kVoiceHistory;
    const int16_t* samples = voice.sampleData;

    int j = 0;
    for (int k = 0; k < kMixFrames; ++k) {
        uint32_t t = 0;
        if (!ReadPosition(p0, j, rate, limit, &t)) {
            if (voice.looping) {
                p0 = 0;
                j = 0;
                ReadPosition(p0, j, rate, limit, &t); // sample 0, always inside
            } else {
                const float position = static_cast<float>(p0) + static_cast<float>(j) * rate;
                voice.readIndex = position >= kIndexOverflow ? limit
                                  : position > 0.0f          ? static_cast<uint32_t>(position)
                                                             : 0;
                voice.playing.store(false, std::memory_order_release);
                return;
            }
        }
        int32_t left = static_cast<int32_t>(static_cast<float>(samples[t + offsetLeft]) * gainLeft);
        int32_t right =
            static_cast<int32_t>(static_cast<float>(samples[t + offsetRight]) * gainRight);
        left = Smooth(left, voice.historyLeft, voice.historyIndexLeft, voice.historySumLeft, behind,
                      dry);
        right = Smooth(right, voice.historyRight, voice.historyIndexRight, voice.historySumRight,
                       behind, dry);
        segment[2 * k] = ClipAdd(segment[2 * k], left);
        segment[2 * k + 1] = ClipAdd(segment[2 * k + 1], right);
        ++j;
    }
    // The index the next frame would have used; its fraction is dropped here.
    uint32_t next = 0;
    if (ReadPosition(p0, j, rate, 0xFFFFFFFFu, &next)) {
        voice.readIndex = next;
    } else {
        const float position = static_cast<float>(p0) + static_cast<float>(j) * rate;
        if (position >= kIndexOverflow) {
            voice.readIndex = limit; // the next pass ends it at its first frame
        } else {
            voice.readIndex = 0; // ran backwards past the start
            voice.playing.store(false, std::memory_order_release);
        }
    }
}

void MixPass(MixerState& m) {
    int16_t* segment = m.mixRing + m.mixRingPosition;
    const int32_t count = m.voiceCount.load(std::memory_order_acquire);
    const Vec3 eye = HeardAt(m.heardEye);
    const Vec3 lookAt = HeardAt(m.heardLookAt);
    for (int32_t i = 0; i < count; ++i) {
        Voice& voice = m.voiceTable[i];
        if (!voice.playing.load(std::memory_order_acquire)) {
            continue;
        }
        Spatialize(voice, HeardAt(m.heardSource[i]), eye, lookAt, m.hearingRange);
        MixVoice(voice, segment);
    }
    OutputBlock& out = m.refillFirst ? m.first : m.second;
    std::memcpy(out.data, segment, kOutputBlockBytes);
    WaveOutWrite(m.waveOutDevice, out.header);
    std::memset(segment, 0, kOutputBlockBytes);
    m.mixRingPosition += kSegmentSamples;
    if (m.mixRingPosition >= kMixRingSamples) {
        m.mixRingPosition = 0;
    }
    m.refillFirst = !m.refillFirst;
}

void FreeBlock(OutputBlock& block) {
    ::operator delete(block.data);
    delete block.header;
    block.data = nullptr;
    block.header = nullptr;
}

// Everything AudioOpen obtained, in the order AudioClose gives it back.
void FreeBuffers(MixerState& m) {
    FreeBlock(m.first);
    FreeBlock(m.second);
    delete[] m.mixRing;
    m.mixRing = nullptr;
}

bool AllocateBlockData(OutputBlock& block) {
    block.data = static_cast<int16_t*>(::operator new(kOutputBlockBytes, std::nothrow));
    if (block.data == nullptr) {
        return false;
    }
    std::memset(block.data, 0, kOutputBlockBytes);
    return true;
}

bool AllocateHeader(OutputBlock& block) {
    block.header = new (std::nothrow) WaveBlock{block.data, kOutputBlockBytes, 0, nullptr};
    return block.header != nullptr;
}

// Blocks, headers and ring; false (with whatever was obtained still held) when one is refused.
bool AllocateBuffers(MixerState& m) {
    if (!AllocateBlockData(m.first) || !AllocateBlockData(m.second)) {
        return false;
    }
    m.mixRing = new (std::nothrow) int16_t[kMixRingSamples]();
    if (m.mixRing == nullptr) {
        return false;
    }
    return AllocateHeader(m.first) && AllocateHeader(m.second);
}

// The output already promises no callback is left running once reset; a pass that got past its
// check just before the flag fell is waited for all the same.
void WaitForPasses(const MixerState& m) {
    while (m.passesRunning.load(std::memory_order_seq_cst) != 0) {
        std::this_thread::yield();
    }
}

} // namespace

MixerState& Mixer() {
    return g_mixer;
}

void ReleaseVoices() {
    MixerState& m = g_mixer;
    const int32_t count = m.voiceCount.load(std::memory_order_acquire);
    for (int32_t i = 0; i < count; ++i) {
        Voice& voice = m.voiceTable[i];
        delete[] voice.sampleData;
        voice.sampleData = nullptr;
        voice.sampleCount = 0;
        voice.playing.store(false, std::memory_order_relaxed);
    }
    m.voiceCount.store(0, std::memory_order_release);
}

bool AudioOpen(const Vec3* eye, const Vec3* lookAt, float range) {
    MixerState& m = g_mixer;
    // Closed before the listener is replaced, so that no running pass reads it mid-change.
    if (m.mixerActive.load(std::memory_order_acquire)) {
        AudioClose();
    }
    m.hearingRange = range;
    m.listenerEye = eye;
    m.listenerLookAt = lookAt;
    AudioPublishPositions();
    // A reopened mixer starts like a fresh one: the first block queued is the first back.
    m.refillFirst = true;
    m.mixRingPosition = 0;

    if (WaveOutOpen(&m.waveOutDevice, MixerCallback, nullptr) != kWaveOutNoError) {
        m.waveOutDevice = nullptr;
        return false;
    }
    bool ok = AllocateBuffers(m);
    ok = ok && WaveOutPrepare(m.waveOutDevice, m.first.header) == kWaveOutNoError;
    ok = ok && WaveOutPrepare(m.waveOutDevice, m.second.header) == kWaveOutNoError;
    // Active before the blocks are queued: a block the device hands back before this thread
    // got further must already be refilled, or only one block would circulate from then on.
    m.mixerActive.store(ok, std::memory_order_seq_cst);
    ok = ok && WaveOutWrite(m.waveOutDevice, m.first.header) == kWaveOutNoError;
    ok = ok && WaveOutWrite(m.waveOutDevice, m.second.header) == kWaveOutNoError;
    if (!ok) {
        // Nothing half-open is left behind: once inactive the callback does not act, the close
        // hands the blocks back to be dropped, and a pass already under way is waited for.
        // The voices stay: they were loaded whatever became of the device.
        m.mixerActive.store(false, std::memory_order_seq_cst);
        WaveOutClose(m.waveOutDevice);
        m.waveOutDevice = nullptr;
        WaitForPasses(m);
        FreeBuffers(m);
        return false;
    }
    return true;
}

void AudioClose() {
    MixerState& m = g_mixer;
    if (!m.mixerActive.load(std::memory_order_acquire)) {
        return;
    }
    // Cleared first, so that the blocks the reset hands back are not refilled.
    m.mixerActive.store(false, std::memory_order_seq_cst);
    WaveOutReset(m.waveOutDevice);
    WaveOutClose(m.waveOutDevice);
    m.waveOutDevice = nullptr;
    WaitForPasses(m);
    FreeBuffers(m);
    ReleaseVoices();
}

void AudioPublishPositions() {
    MixerState& m = g_mixer;
    if (m.listenerEye != nullptr) {
        PublishPosition(m.heardEye, *m.listenerEye);
    }
    if (m.listenerLookAt != nullptr) {
        PublishPosition(m.heardLookAt, *m.listenerLookAt);
    }
    const int32_t count = m.voiceCount.load(std::memory_order_acquire);
    for (int32_t i = 0; i < count; ++i) {
        const Voice& voice = m.voiceTable[i];
        if (voice.playing.load(std::memory_order_acquire) &&
            voice.sourcePosition.coordinates != nullptr) {
            PublishPosition(m.heardSource[i], SourcePosition(voice.sourcePosition));
        }
    }
}

void MixerCallback(void*, WaveBlock*) {
    MixerState& m = g_mixer;
    // Counted before the flag is read, and AudioClose reads the count after clearing the flag
    // (both sequentially consistent): either this pass sees the mixer closing, or the close
    // sees this pass and waits for it.
    m.passesRunning.fetch_add(1, std::memory_order_seq_cst);
    if (m.mixerActive.load(std::memory_order_seq_cst)) {
        MixPass(m);
    }
    m.passesRunning.fetch_sub(1, std::memory_order_release);
}
