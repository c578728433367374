#include "tests/backends/fake_speech.h"

#include "platform/speech_backend.h"

#include <mutex>

namespace {

std::mutex g_mutex;
std::vector<std::string> g_lines;
bool g_failOpen = false;

bool OpenRecorder() {
    return !g_failOpen;
}

// On the caller's thread, at once: nothing waits, so the queue's limit is never reached.
void Record(const char* line) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_lines.emplace_back(line);
}

void CloseRecorder() {}

const SpeechServiceBackend kRecording{OpenRecorder, Record, CloseRecorder};

} // namespace

void FakeSpeechEnable(bool failOpen) {
    g_failOpen = failOpen;
    SetSpeechServiceBackend(&kRecording);
}

void FakeSpeechDisable() {
    SetSpeechServiceBackend(nullptr);
}

std::vector<std::string> FakeSpeechLines() {
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_lines;
}

void FakeSpeechClearLines() {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_lines.clear();
}
