// Until the sound, music and speech modules exist, each call behaves like a failed device:
// nothing opens and nothing plays, silently.
#include "audio/midi_loader.h"
#include "audio/mixer.h"
#include "audio/sequencer.h"
#include "audio/speech.h"
#include "audio/voices.h"
#include "audio/wav_loader.h"

__attribute__((weak)) bool AudioOpen(const Vec3*, const Vec3*, float) {
    return false;
}
__attribute__((weak)) void AudioClose() {}
__attribute__((weak)) void PlaySound(const Vec3*, int, float) {}
__attribute__((weak)) int LoadSound(const char*) {
    return -6;
}
__attribute__((weak)) int LoadMusic() {
    return 1;
}
__attribute__((weak)) bool MusicOpen() {
    return false;
}
__attribute__((weak)) void MusicPlay() {}
__attribute__((weak)) void MusicStop() {}
__attribute__((weak)) void MusicClose() {}
__attribute__((weak)) bool MusicIsOpen() {
    return false;
}
__attribute__((weak)) int SpeechOpen() {
    return -1;
}
__attribute__((weak)) void Say(const char*) {}
__attribute__((weak)) void SpeechClose() {}
__attribute__((weak)) bool SpeechAvailable() {
    return false;
}
