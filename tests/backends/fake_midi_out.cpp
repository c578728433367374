/*
 * Installs a MIDI output backend that appends each short message to one shared list and counts the
 * outputs opened and not yet closed. One mutex guards the list and the count, because messages may
 * arrive on a different thread from the one that reads them.
 */
#include "tests/backends/fake_midi_out.h"

#include "platform/midi_out.h"
#include "platform/midi_out_backend.h"

#include <mutex>

namespace {

std::mutex g_mutex;
std::vector<uint32_t> g_messages;
int g_openCount = 0;
bool g_failOpen = false;
// What a recording output's player points at; the outputs share the one record.
int g_recorder = 0;

uint32_t OpenRecorder(void** player) {
    // A refused open returns before the count is raised, so it needs no close to balance it.
    if (g_failOpen) {
        return kMidiOutErrorNoDevice;
    }
    std::lock_guard<std::mutex> lock(g_mutex);
    ++g_openCount;
    *player = &g_recorder;
    return kMidiOutNoError;
}

void Record(void*, uint32_t message) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_messages.push_back(message);
}

void CloseRecorder(void*) {
    std::lock_guard<std::mutex> lock(g_mutex);
    --g_openCount;
}

const MidiOutBackend kRecording{OpenRecorder, Record, CloseRecorder};

} // namespace

void FakeMidiOutEnable(bool failOpen) {
    g_failOpen = failOpen;
    SetMidiOutBackend(&kRecording);
}

void FakeMidiOutDisable() {
    SetMidiOutBackend(nullptr);
}

// The copy is made under the lock, so the caller can walk it while further messages arrive.
std::vector<uint32_t> FakeMidiOutMessages() {
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_messages;
}

void FakeMidiOutClearMessages() {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_messages.clear();
}

int FakeMidiOutOpenCount() {
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_openCount;
}
