// Playing a recorded match back: --replay FILE at the pace it was played, with its pictures and
// sounds frame for frame, and --timedemo FILE as fast as frames can be drawn, without sound,
// timing the renderer on a match that is the same every run.
#pragma once

enum class PlaybackPace {
    AsRecorded,    // each frame when its time comes, as the player saw it
    AsFastAsDrawn, // every frame drawn at once after the one before; no sound
};

// Checks the file, plays it and prints the result line on standard output. Returns 0 at the
// end of the recording (also when the player quits it with Q or Escape), 2 for a file that
// cannot be played (one line on standard error; a file cut short plays to its last whole frame
// first), 3 when the playback leaves the recording, 1 when no window could be opened.
// frameTimes, for AsFastAsDrawn, names a file that gets every drawn frame's time (nullptr:
// none); one that cannot be made refuses the playback before it starts, exit code 2.
int PlayBack(const char* path, PlaybackPace pace, const char* frameTimes = nullptr);
