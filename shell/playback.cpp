#include "shell/playback.h"

#include "game/game.h"
#include "platform/audio_device.h"
#include "platform/clock_backend.h"
#include "platform/cpu_time.h"
#include "platform/messages.h"
#include "platform/window.h"
#include "replay/frame_inputs.h"
#include "replay/media_digest.h"
#include "replay/playback_sources.h"
#include "replay/recording_file.h"
#include "replay/state_digest.h"
#include "shell/frame_skip.h"
#include "shell/frame_tick.h"
#include "shell/game_window.h"
#include "shell/win_main.h"

#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr uint32_t kPausedWaitMs = 100;

struct Playback {
    const char* path = nullptr;
    bool timed = false;
    RecordingReader reader{};
    RecordingHeader header{};
    FrameEvents frame{}; // the next frame, read ahead to know when it is due
    bool pending = false;
    uint32_t played = 0;
    uint32_t drawn = 0;
    uint64_t state = 0; // the digest after the last frame played
    bool started = false;
    bool finished = false;
    int exitCode = 0;
    std::string fault; // printed once the window has closed
    // The recording's frame clock at the end of its start-up, and the real clock then: frame
    // k is due when the real clock has moved as far as the recording's had at frame k.
    uint32_t recordedStart = 0;
    uint32_t realStart = 0;
    bool paused = false;
    uint32_t pausedAt = 0;
    std::chrono::steady_clock::time_point firstFrame{};
    std::chrono::steady_clock::time_point lastFrame{};
    double cpuAtFirstFrame = 0.0;
    double cpuAtLastFrame = 0.0;
};

// The loop's steps carry no context, so the one playback of the process lives here.
Playback g_playback;

std::string Hex(uint64_t value) {
    char text[17];
    std::snprintf(text, sizeof text, "%016" PRIx64, value);
    return text;
}

void Finish(int exitCode, const std::string& fault) {
    Playback& p = g_playback;
    if (p.finished) {
        return;
    }
    p.finished = true;
    p.exitCode = exitCode;
    p.fault = fault;
    p.lastFrame = std::chrono::steady_clock::now();
    p.cpuAtLastFrame = ProcessCpuSeconds();
    if (g_windowState.mainWindow != nullptr) {
        SendWindowMessage(g_windowState.mainWindow, WM_DESTROY, 0, 0);
    }
}

void OutOfStep(uint32_t frame, const std::string& why) {
    const Playback& p = g_playback;
    std::string text = "replay out of step at frame " + std::to_string(frame) + " (" + why;
    if (std::strcmp(p.header.gameVersion, SKIMFLARE_VERSION) != 0) {
        text += std::string("; recorded by skimflare ") + p.header.gameVersion +
                ", this is " SKIMFLARE_VERSION;
    }
    Finish(3, text + ")");
}

void TogglePause() {
    Playback& p = g_playback;
    const uint32_t now = SystemClockMilliseconds();
    if (p.paused) {
        // The frames still to come keep their spacing from the moment play goes on.
        p.realStart += now - p.pausedAt;
    } else {
        p.pausedAt = now;
    }
    p.paused = !p.paused;
}

// Only P and Q or Escape do anything: the match's own input comes from the recording.
intptr_t PlaybackProcedure(WindowHandle* window, uint32_t message, uintptr_t wParam,
                           intptr_t lParam) {
    switch (message) {
    case WM_KEYDOWN: {
        const bool repeated = (lParam & (1L << 30)) != 0;
        if (wParam == VK_P && !repeated) {
            TogglePause();
        } else if (wParam == VK_Q || wParam == VK_ESCAPE) {
            Finish(0, "");
        }
        return 0;
    }
    case WM_PAINT:
    case WM_SIZE:
        RedrawNextFrame();
        return 0;
    case WM_DESTROY:
        g_playback.finished = true;
        return HandleDestroy();
    case WM_CLOSE:
        return DefaultWindowProcedure(window, message, wParam, lParam);
    default:
        return 0;
    }
}

void BeforeInit() {
    const RecordingHeader& header = g_playback.header;
    SetFrameRate(header.frameRate, header.framePeriodUs);
    g_game.opponentStrength = header.opponent;
    StartPlaybackSources();
    QueueRecordedAnswers(g_playback.header.start);
}

void AfterInit() {
    Playback& p = g_playback;
    p.started = true;
    std::string why;
    if (!RecordedAnswersMatched(why)) {
        OutOfStep(0, "start-up: " + why);
        return;
    }
    SeedMatchRandom(g_game.random, p.header.seed);
    p.state = MatchStateDigest(g_game);
    p.recordedStart = g_game.lastFrameMs;
    p.realStart = SystemClockMilliseconds();
}

// Reads the next record; false when the recording has ended (and the playback with it).
bool ReadAhead() {
    Playback& p = g_playback;
    RecordingEnd end{};
    std::string fault;
    switch (ReadRecordingFrame(p.reader, p.frame, end, fault)) {
    case FrameRead::Frame:
        p.pending = true;
        return true;
    case FrameRead::End:
        if (end.state != p.state) {
            OutOfStep(p.played, "the state digest after the last frame is " + Hex(p.state) +
                                    ", the recording's " + Hex(end.state));
        } else {
            Finish(0, "");
        }
        return false;
    case FrameRead::Unended:
        Finish(0, "");
        return false;
    case FrameRead::CutShort:
    case FrameRead::Malformed:
        Finish(2, std::string(p.path) + ": " + fault);
        return false;
    }
    return false;
}

uint32_t DueAt(const Playback& p) {
    return p.realStart + (p.frame.clock[0] - p.recordedStart);
}

void RunFrame() {
    Playback& p = g_playback;
    if (!p.timed && static_cast<int32_t>(SystemClockMilliseconds() - DueAt(p)) < 0) {
        return;
    }
    if (p.played == 0) {
        p.firstFrame = std::chrono::steady_clock::now();
        p.cpuAtFirstFrame = ProcessCpuSeconds();
    }
    p.pending = false;
    ApplyInputChanges(p.frame, g_game);
    QueueRecordedAnswers(p.frame);
    if (p.timed) {
        // Every frame is drawn, also one that shows what the last one showed.
        RedrawNextFrame();
    }
    const uint32_t clockBefore = g_game.lastFrameMs;
    FrameTick();
    ++p.played;
    if (!g_game.paused && !g_game.focusFrozen) {
        ++p.drawn;
    }
    std::string why;
    if (g_game.lastFrameMs == clockBefore) {
        OutOfStep(p.played, "the frame did not pass the frame gate");
        return;
    }
    if (!RecordedAnswersMatched(why)) {
        OutOfStep(p.played, why);
        return;
    }
    p.state = MatchStateDigest(g_game);
    if (p.frame.hasState && p.frame.state != p.state) {
        OutOfStep(p.played, "the state digest is " + Hex(p.state) + ", the recording's " +
                                Hex(p.frame.state));
    }
}

void PlaybackTick() {
    Playback& p = g_playback;
    if (p.finished || p.paused || !p.started) {
        return;
    }
    if (!p.pending && !ReadAhead()) {
        return;
    }
    RunFrame();
}

uint32_t UntilNextFrame() {
    const Playback& p = g_playback;
    if (p.finished || p.timed || !p.pending) {
        return 0;
    }
    if (p.paused) {
        return kPausedWaitMs;
    }
    const auto left = static_cast<int32_t>(DueAt(p) - SystemClockMilliseconds());
    return left > 0 ? static_cast<uint32_t>(left) : 0;
}

// Reads the whole file once before any window opens, so that a damaged one is refused at
// once. A file cut short is played to its last whole frame and reported after.
bool CheckWholeFile(const char* path, std::string& fault) {
    RecordingReader reader{};
    RecordingHeader header{};
    if (!OpenRecordingFile(reader, path, fault)) {
        return false;
    }
    bool whole = ReadRecordingHeader(reader, header, fault);
    uint64_t media = 0;
    std::string mediaFault;
    if (whole && !GameMediaDigest(media, mediaFault)) {
        fault = mediaFault;
        whole = false;
    } else if (whole && media != header.mediaDigest) {
        fault = "was recorded with other media (their digest " + Hex(header.mediaDigest) +
                ", this game's media " + Hex(media) + ")";
        whole = false;
    }
    FrameEvents events{};
    RecordingEnd end{};
    while (whole) {
        const FrameRead read = ReadRecordingFrame(reader, events, end, fault);
        if (read == FrameRead::Frame) {
            continue;
        }
        whole = read != FrameRead::Malformed;
        break;
    }
    CloseRecordingReader(reader);
    return whole;
}

void PrintResult(const Playback& p) {
    const int red = static_cast<int>(g_game.score[0]);
    const int blue = static_cast<int>(g_game.score[1]);
    if (!p.timed) {
        std::printf("replay: %u frames, RED %d BLUE %d, state %s\n", p.played, red, blue,
                    Hex(p.state).c_str());
        return;
    }
    // A recording without frames has no time between its first and last.
    const double seconds =
        p.played > 0 ? std::chrono::duration<double>(p.lastFrame - p.firstFrame).count() : 0.0;
    const double cpu = p.played > 0 ? p.cpuAtLastFrame - p.cpuAtFirstFrame : 0.0;
    std::printf("timedemo: %u frames (%u drawn), %.3f s, %.1f fps, %.6f CPU s a frame, RED %d "
                "BLUE %d, state %s\n",
                p.played, p.drawn, seconds, seconds > 0.0 ? p.played / seconds : 0.0,
                p.played > 0 ? cpu / p.played : 0.0, red, blue, Hex(p.state).c_str());
}

} // namespace

int PlayBack(const char* path, PlaybackPace pace) {
    Playback& p = g_playback;
    p.path = path;
    p.timed = pace == PlaybackPace::AsFastAsDrawn;
    std::string fault;
    if (!CheckWholeFile(path, fault) || !OpenRecordingFile(p.reader, path, fault) ||
        !ReadRecordingHeader(p.reader, p.header, fault)) {
        std::fprintf(stderr, "skimflare: %s: %s\n", path, fault.c_str());
        return 2;
    }
    if (p.timed) {
        SetAudioDeviceAllowed(false);
    }
    WinMain({PlaybackProcedure, BeforeInit, AfterInit, PlaybackTick, UntilNextFrame});
    CloseRecordingReader(p.reader);
    StopPlaybackSources();
    if (!p.started) {
        std::fprintf(stderr, "skimflare: %s: no window could be opened to play it in\n", path);
        return 1;
    }
    if (p.exitCode == 3) {
        std::fprintf(stderr, "skimflare: %s: %s\n", path, p.fault.c_str());
        return 3;
    }
    PrintResult(p);
    std::fflush(stdout);
    if (!p.fault.empty()) {
        std::fprintf(stderr, "skimflare: %s\n", p.fault.c_str());
        return 2;
    }
    return p.exitCode;
}
