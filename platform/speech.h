// Text-to-speech: lines of UTF-8 text with SSML markup, synthesized by espeak-ng on a worker
// thread and played as one source on the shared audio device.
#pragma once

#include <cstdint>
#include <vector>

// Loads the synthesizer (once per process) and joins the audio device with a worker that
// speaks queued lines. False when there is no voice data or no usable audio device; then no
// worker runs and nothing is on the device (a synthesizer loaded before stays loaded).
bool SpeechServiceOpen();

// Queues one line and returns at once; lines are spoken one after another in the order given.
// Ignored while the service is closed, for nullptr, and once kSpeechServiceMaxQueued lines
// are already waiting.
void SpeechServiceSpeak(const char* utf8Markup);

// Cuts off the line being spoken, drops the waiting ones, stops the worker and leaves the
// device. The synthesizer's data stays loaded until process exit, when an exit handler also
// closes a service still open.
void SpeechServiceClose();

constexpr int kSpeechServiceMaxQueued = 8;

// Synthesizes one line into 16-bit mono samples at rate, without any device and whether or
// not the service is open, for checking what the synthesizer makes. False when it cannot be
// loaded.
bool SpeechSynthesizeOffline(const char* utf8Markup, std::vector<int16_t>& out, int& rate);
