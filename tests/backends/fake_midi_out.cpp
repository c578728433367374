#include "tests/backends/fake_midi_out.h"

#include "platform/midi_out_internal.h"

#include <mutex>

namespace {

std::mutex g_mutex;
std::vector<uint32_t> g_messages;
int g_openCount = 0;

void Record(uint32_t message) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_messages.push_back(message);
}

void Opened(bool open) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_openCount += open ? 1 : -1;
}

const MidiOutRecorder kRecorder{Record, Opened, false};
const MidiOutRecorder kFailingRecorder{Record, Opened, true};

} // namespace

void FakeMidiOutEnable(bool failOpen) {
    SetMidiOutRecorder(failOpen ? &kFailingRecorder : &kRecorder);
}

void FakeMidiOutDisable() {
    SetMidiOutRecorder(nullptr);
}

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
