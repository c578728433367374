// Test backend for the speech service: a service that records every line instead of
// speaking it.
#pragma once

#include <string>
#include <vector>

// From now on SpeechServiceOpen opens a recording service (or, with failOpen, fails as if
// there were no voice data). FakeSpeechDisable returns to the real synthesizer for later opens.
void FakeSpeechEnable(bool failOpen = false);
void FakeSpeechDisable();

// Every line handed to a recording service since the last clear, in order.
std::vector<std::string> FakeSpeechLines();
void FakeSpeechClearLines();

// While held, lines wait in the service, as they do behind a line being spoken, instead of
// being recorded at once; letting go records those still waiting, in order. Closing the
// service drops them. Not held after FakeSpeechEnable.
void FakeSpeechHoldLines(bool hold);
