// While a recorded match is played back, the clock, the joystick and the game pad give the
// recorded answers
// instead of their own, one after another in the order the recording noted them, and tell
// when the match asks for one more or one fewer than the recording holds: the playback has
// then left the recording.
#pragma once

#include "replay/recording.h"

#include <string>

void StartPlaybackSources();
void StopPlaybackSources();

// The answers for the start-up or frame about to run (copied; the last reading stays the
// clock's answer to any call beyond them).
void QueueRecordedAnswers(const FrameEvents& events);

// True when every queued answer was taken and no call went unanswered; otherwise fault says
// which call differed.
bool RecordedAnswersMatched(std::string& fault);
