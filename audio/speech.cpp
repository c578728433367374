#include "audio/speech.h"

#include "audio/speech_markup.h"
#include "platform/speech.h"

#include <string>

namespace {

// Set while the synthesizer and its place on the audio device are held; Say speaks only then.
bool speechAvailable = false;

constexpr int kSpeechOk = 0;
constexpr int kSpeechFailed = -1;

} // namespace

int SpeechOpen() {
    if (!speechAvailable) {
        speechAvailable = SpeechServiceOpen();
    }
    return speechAvailable ? kSpeechOk : kSpeechFailed;
}

void Say(const char* text) {
    if (!speechAvailable || text == nullptr) {
        return;
    }
    // A line given while another is still being spoken waits its turn behind it.
    const std::string ssml = SsmlFromLineMarkup(text);
    SpeechServiceSpeak(ssml.c_str());
}

void SpeechClose() {
    if (!speechAvailable) {
        return;
    }
    speechAvailable = false;
    SpeechServiceClose();
}

bool SpeechAvailable() {
    return speechAvailable;
}
