#include "tests/backends/fake_speech.h"

#include "platform/speech_internal.h"

#include <mutex>

namespace {

std::mutex g_mutex;
std::vector<std::string> g_lines;

void Record(const char* line) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_lines.emplace_back(line);
}

const SpeechServiceRecorder kRecorder{Record, false};
const SpeechServiceRecorder kFailingRecorder{Record, true};

} // namespace

void FakeSpeechEnable(bool failOpen) {
    SetSpeechServiceRecorder(failOpen ? &kFailingRecorder : &kRecorder);
}

void FakeSpeechDisable() {
    SetSpeechServiceRecorder(nullptr);
}

std::vector<std::string> FakeSpeechLines() {
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_lines;
}

void FakeSpeechClearLines() {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_lines.clear();
}
