#include "shell/recorded_play.h"

#include "game/game.h"
#include "replay/frame_inputs.h"
#include "replay/media_digest.h"
#include "replay/recording_file.h"
#include "replay/recording_sources.h"
#include "replay/state_digest.h"
#include "shell/frame_tick.h"
#include "shell/pointer_confinement.h"
#include "shell/win_main.h"
#include "shell/wnd_proc.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

struct Recording {
    const char* path = nullptr;
    RecordingWriter writer{};
    RecordingHeader header{};
    FrameEvents frame{};
    InputTable inputs{}; // the player's input as the last frame left it
    uint64_t lastState = 0;
    bool headerWritten = false;
    bool stopped = false; // nothing more is written
};

// The loop's steps carry no context, so the one recording of the process lives here.
Recording g_recording;

void Stop(const char* why) {
    Recording& r = g_recording;
    if (r.stopped) {
        return;
    }
    r.stopped = true;
    std::fprintf(stderr, "skimflare: %s: recording stopped after frame %u: %s\n", r.path,
                 static_cast<unsigned>(r.writer.frames), why);
}

void BeforeInit() {
    StartRecordingSources();
    ClearFrameEvents(g_recording.header.start);
    StartNoting(g_recording.header.start);
}

void AfterInit() {
    Recording& r = g_recording;
    StopNoting();
    r.header.seed = g_game.random.seed;
    r.header.frameRate = CurrentFrameRate(&r.header.framePeriodUs);
    r.header.opponent = g_game.opponentStrength;
    TakeInputTable(g_playerInput, g_game, r.inputs);
    r.lastState = MatchStateDigest(g_game, g_playerInput, kNoUnreadKeys);
    if (NotingOverflowed()) {
        Stop("start-up took more readings than a recording holds");
    } else if (!WriteRecordingHeader(r.writer, r.header)) {
        Stop(r.writer.fault.c_str());
    } else {
        r.headerWritten = true;
    }
}

// One pass's frame tick. A frame that passed the gate moved the frame clock; one that did not
// read the clock once and changed nothing, and is not recorded.
void RecordingTick() {
    Recording& r = g_recording;
    ClearFrameEvents(r.frame);
    InputTable now{};
    TakeInputTable(g_playerInput, g_game, now);
    CaptureInputChanges(r.inputs, now, r.frame);
    const uint32_t clockBefore = g_game.lastFrameMs;
    const bool running = g_game.running;
    StartNoting(r.frame);
    FrameTick();
    StopNoting();
    UpdatePointerConfinement();
    if (!running || g_game.lastFrameMs == clockBefore || r.stopped) {
        return;
    }
    if (NotingOverflowed()) {
        Stop("a frame took more readings than a recording holds");
        return;
    }
    TakeInputTable(g_playerInput, g_game, r.inputs);
    const uint64_t state = MatchStateDigest(g_game, g_playerInput, kNoUnreadKeys);
    if ((r.writer.frames + 1) % r.header.digestInterval == 0) {
        r.frame.hasState = true;
        r.frame.state = state;
    }
    if (!WriteRecordingFrame(r.writer, r.frame)) {
        Stop(r.writer.fault.c_str());
        return;
    }
    r.lastState = state;
}

uint32_t UntilGameFrame() {
    return MillisecondsUntilNextFrame(g_game);
}

} // namespace

int PlayAndRecord(const char* path) {
    Recording& r = g_recording;
    r.path = path;
    std::string fault;
    RecordingHeader& header = r.header;
    header.version = kRecordingVersion;
    std::snprintf(header.gameVersion, sizeof header.gameVersion, "%s", SKIMFLARE_VERSION);
    header.digestInterval = kStateDigestInterval;
    header.mediaDigest = GameMediaDigest();
    if (!OpenRecordingWriter(r.writer, path, fault)) {
        std::fprintf(stderr, "skimflare: %s: %s\n", path, fault.c_str());
        return 2;
    }
    const int exitCode = WinMain({WndProc, BeforeInit, AfterInit, RecordingTick, UntilGameFrame});
    // The end mark closes every frame written, also when the recording stopped early or a
    // write failed. A game that never got a window has nothing to keep, and the file the
    // player had at path stays as it was.
    if (r.headerWritten) {
        WriteRecordingEnd(r.writer, r.lastState);
    }
    CloseRecordingWriter(r.writer);
    StopRecordingSources();
    return exitCode;
}
