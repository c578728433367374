/*
 * Installs a speech backend that stores each line as text in one of two lists, recorded or
 * waiting, depending on whether lines are held. One mutex guards both lists and the held flag, and
 * the backend's calls and the test's calls meet only through them.
 */
#include "tests/backends/fake_speech.h"

#include "platform/speech_backend.h"

#include <mutex>

namespace {

std::mutex g_mutex;
std::vector<std::string> g_lines;
std::vector<std::string> g_waiting;
bool g_held = false;
bool g_failOpen = false;

bool OpenRecorder() {
    return !g_failOpen;
}

// On the caller's thread, at once, unless the lines are held.
void Record(const char* line) {
    std::lock_guard<std::mutex> lock(g_mutex);
    (g_held ? g_waiting : g_lines).emplace_back(line);
}

// Lines enter this list only during a hold, so without one the count is 0.
int Waiting() {
    std::lock_guard<std::mutex> lock(g_mutex);
    return static_cast<int>(g_waiting.size());
}

void CloseRecorder() {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_waiting.clear();
}

const SpeechServiceBackend kRecording{OpenRecorder, Record, Waiting, CloseRecorder};

} // namespace

// Resets the hold and the waiting lines but keeps the recorded ones, which stay until
// FakeSpeechClearLines.
void FakeSpeechEnable(bool failOpen) {
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        g_held = false;
        g_waiting.clear();
    }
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

void FakeSpeechHoldLines(bool hold) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_held = hold;
    if (!hold) {
        // Waiting lines go behind those recorded before the hold: with A recorded and B and C
        // held, the list becomes A, B, C.
        g_lines.insert(g_lines.end(), g_waiting.begin(), g_waiting.end());
        g_waiting.clear();
    }
}
