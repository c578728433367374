// The announcer: speaks the welcome and the game-over line through text-to-speech.
#pragma once

// Opens the speech service; 0 on success, negative on failure (speech then stays off).
int SpeechOpen();

// Speaks text asynchronously when speech is available; returns at once.
void Say(const char* text);

void SpeechClose();

bool SpeechAvailable();
