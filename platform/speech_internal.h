// Speech service's hook for its recording test backend (tests/backends/fake_speech).
#pragma once

// While set, SpeechServiceOpen opens no synthesizer and no device (or fails, with failOpen),
// and every line spoken on such a service goes to record instead, on the caller's thread.
struct SpeechServiceRecorder {
    void (*record)(const char* utf8Markup);
    bool failOpen;
};
void SetSpeechServiceRecorder(const SpeechServiceRecorder* recorder);
