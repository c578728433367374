// Loads a 16-bit PCM WAV file from the media folder into the next free voice.
#pragma once

// Returns the voice index (0 to 15) or a negative code (-6: the file cannot be opened).
int LoadSound(const char* fileName);
