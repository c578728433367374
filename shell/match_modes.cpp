/*
 * Picks the recorder, the playback or the plain game by the command line's mode and passes its
 * exit code back.
 */
#include "shell/match_modes.h"

#include "shell/playback.h"
#include "shell/recorded_play.h"
#include "shell/win_main.h"

int PlayMatch(const CommandLine& line) {
    switch (line.mode) {
    case MatchMode::Record:
        return PlayAndRecord(line.recording);
    case MatchMode::Replay:
        return PlayBack(line.recording, PlaybackPace::AsRecorded);
    case MatchMode::Timedemo:
        return PlayBack(line.recording, PlaybackPace::AsFastAsDrawn, line.frameTimes);
    case MatchMode::Live:
        break;
    }
    // Live breaks out to here, as would a mode without a case.
    return WinMain();
}
