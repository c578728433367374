// What the speech service speaks with: espeak-ng on the audio device, unless a test puts a
// backend of its own in (tests/backends/fake_speech).
#pragma once

struct SpeechServiceBackend {
    // Opens the backend; false when it cannot speak (the service then stays closed).
    bool (*open)();
    // Queues one line (never nullptr) and returns at once; only while the backend is open.
    void (*speak)(const char* utf8Markup);
    // Lines queued and not yet begun: the service queues no more once kSpeechServiceMaxQueued
    // wait.
    int (*waiting)();
    // Stops speaking and drops what waits; the backend is closed afterwards.
    void (*close)();
};

// Opening the service from now on opens backend (nullptr: espeak-ng again); a service already
// open keeps its backend until it closes. Returns the backend it replaces, nullptr for
// espeak-ng.
const SpeechServiceBackend* SetSpeechServiceBackend(const SpeechServiceBackend* backend);
