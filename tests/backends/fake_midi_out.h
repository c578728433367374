// Test backend for MIDI output: outputs that record every short message instead of playing it.
#pragma once

#include <cstdint>
#include <vector>

// From now on MidiOutOpen opens recording outputs (or, with failOpen, fails as if there were no
// synth). FakeMidiOutDisable returns to the real synth for later opens.
void FakeMidiOutEnable(bool failOpen = false);
void FakeMidiOutDisable();

// Every message sent to a recording output since the last clear, in order. The sender may be
// any thread.
std::vector<uint32_t> FakeMidiOutMessages();
void FakeMidiOutClearMessages();

// Recording outputs open now.
int FakeMidiOutOpenCount();
