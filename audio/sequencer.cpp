#include "audio/sequencer.h"

#include "audio/midi_event.h"
#include "platform/midi_out.h"

#include <atomic>

namespace {

constexpr uint32_t kTimerPeriodMs = 10;

struct Sequencer {
    // Belong to the timer while it runs; the main thread writes them only before the timer
    // exists and after the stop handshake. Wider than a tick so a huge step cannot overflow.
    int64_t musicClock = 0;
    int32_t musicPosition = 0;
    MidiOut* midiOut = nullptr;
    bool musicOpen = false;
    // The stop handshake. The main thread clears musicPlaying (release) to ask the timer to
    // stop; the timer sets musicSilenced (release) as its very last action, after its kill and
    // the silencing messages, and the main thread's acquire of it ends the timer's ownership.
    std::atomic<bool> musicPlaying{false};
    std::atomic<bool> musicSilenced{true};
};

Sequencer g_sequencer;
MusicTable g_music = {{}, 0, 10};

// All Sound Off, then All Notes Off, channel by channel.
void SilenceAllChannels() {
    Sequencer& s = g_sequencer;
    for (uint32_t channel = 0; channel < 16; ++channel) {
        MidiOutShortMessage(s.midiOut, 0x78B0u + channel);
        MidiOutShortMessage(s.midiOut, 0x7BB0u + channel);
    }
    s.musicSilenced.store(true, std::memory_order_release);
}

} // namespace

MusicTable& SequencerMusic() {
    return g_music;
}

bool MusicOpen() {
    Sequencer& s = g_sequencer;
    if (s.musicOpen) {
        MusicClose();
    }
    const bool outOpen = MidiOutOpen(&s.midiOut) == kMidiOutNoError;
    const bool periodHeld = TimerBeginPeriod(kTimerPeriodMs) == kTimerNoError;
    s.musicOpen = outOpen && periodHeld;
    if (!s.musicOpen) {
        // Without music nothing else may stay claimed.
        if (outOpen) {
            MidiOutClose(s.midiOut);
        }
        if (periodHeld) {
            TimerEndPeriod(kTimerPeriodMs);
        }
        s.midiOut = nullptr;
    }
    return s.musicOpen;
}

void MusicPlay() {
    Sequencer& s = g_sequencer;
    // One timer plays at a time: a second would go on reading the table after a stop.
    if (s.musicPlaying.load(std::memory_order_acquire)) {
        return;
    }
    s.musicPosition = 0;
    s.musicClock = 0;
    s.musicSilenced.store(false, std::memory_order_relaxed);
    s.musicPlaying.store(true, std::memory_order_relaxed);
    // Creating the timer's thread publishes everything above to it.
    const uint32_t timerId =
        TimerSetEvent(kTimerPeriodMs, kTimerPeriodMs, SequencerTick, nullptr, true);
    if (timerId == 0) {
        // No timer will ever answer a stop request: play nothing and leave nothing to wait for.
        s.musicPlaying.store(false, std::memory_order_relaxed);
        s.musicSilenced.store(true, std::memory_order_relaxed);
    }
}

void SequencerTick(uint32_t timerId, void*) {
    Sequencer& s = g_sequencer;
    if (!s.musicPlaying.load(std::memory_order_acquire)) {
        TimerKillEvent(timerId);
        SilenceAllChannels();
        return;
    }
    s.musicClock += g_music.musicStep;
    // Due only once its tick is strictly below the clock.
    while (s.musicPosition < g_music.eventCount &&
           g_music.eventTable[s.musicPosition].tick < s.musicClock) {
        const uint32_t message = g_music.eventTable[s.musicPosition].shortMessage;
        ++s.musicPosition;
        MidiOutShortMessage(s.midiOut, message);
    }
    // The piece loops at its last event, without waiting out the rest of its last bar.
    if (s.musicPosition >= g_music.eventCount) {
        s.musicClock = 0;
        s.musicPosition = 0;
    }
}

void MusicStop() {
    Sequencer& s = g_sequencer;
    if (s.musicOpen && s.musicPlaying.load(std::memory_order_relaxed)) {
        const bool wasSilenced = s.musicSilenced.load(std::memory_order_acquire);
        s.musicPlaying.store(false, std::memory_order_release);
        if (!wasSilenced) {
            while (!s.musicSilenced.load(std::memory_order_acquire)) {
                SleepMilliseconds(kTimerPeriodMs);
            }
        }
    }
    s.musicPosition = 0;
    g_music.eventCount = 0;
}

void MusicClose() {
    Sequencer& s = g_sequencer;
    if (!s.musicOpen) {
        return;
    }
    MusicStop();
    TimerEndPeriod(kTimerPeriodMs);
    MidiOutClose(s.midiOut);
    s.midiOut = nullptr;
    s.musicOpen = false;
}

bool MusicIsOpen() {
    return g_sequencer.musicOpen;
}
