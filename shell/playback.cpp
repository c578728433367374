#include "shell/playback.h"

#include "game/game.h"
#include "platform/audio_device.h"
#include "platform/clock_backend.h"
#include "platform/cpu_time.h"
#include "platform/messages.h"
#include "platform/window.h"
#include "render/frame.h"
#include "replay/frame_inputs.h"
#include "replay/media_digest.h"
#include "replay/playback_sources.h"
#include "replay/recording_file.h"
#include "replay/state_digest.h"
#include "shell/frame_skip.h"
#include "shell/frame_tick.h"
#include "shell/frame_times.h"
#include "shell/game_window.h"
#include "shell/win_main.h"

#include <cerrno>
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#ifndef SKIMFLARE_BUILD_TYPE
#define SKIMFLARE_BUILD_TYPE "unknown"
#endif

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
    UnreadKeys unreadKeys{};
    bool started = false;
    bool finished = false;
    int exitCode = 0;
    std::string fault; // printed once the window has closed
    // The recording's frame clock at the end of its start-up, and the real clock then: frame
    // k is due when the real clock has moved as far as the recording's had at frame k.
    uint32_t recordedStart = 0;
    uint32_t realStart = 0;
    uint32_t lastGate = 0; // the recording's gate reading of the frame read last
    bool paused = false;
    uint32_t pausedAt = 0;
    // A timed playback's figures are of the frames it drew: a frame's time runs from the end
    // of the frame before (whether drawn or not) to its own end, the message pass included.
    std::chrono::steady_clock::time_point lastFrameEnd{};
    double cpuAtLastFrameEnd = 0.0;
    std::vector<FrameTime> drawnTimes;
    double drawnCpuSeconds = 0.0;
    std::FILE* frameTimes = nullptr; // --frame-times FILE
    std::string renderer;            // GL_RENDERER
    int drawableWidth = 0;
    int drawableHeight = 0;
};

// The loop's steps carry no context, so the one playback of the process lives here.
Playback g_playback;

std::string Hex(uint64_t value) {
    // Sixteen hex digits and the terminating zero.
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
    if (g_windowState.mainWindow != nullptr) {
        WindowDrawableSize(g_windowState.mainWindow, &p.drawableWidth, &p.drawableHeight);
        SendWindowMessage(g_windowState.mainWindow, WM_DESTROY, 0, 0);
    }
}

// Ends the playback with code 3. The recorder's version is added when it differs from this one, as
// a likely reason for the mismatch.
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
    case WM_SIZE:
        FitTextureFiltersToPicture();
        RedrawNextFrame();
        return 0;
    case WM_PAINT:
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
    p.state = MatchStateDigest(g_game, g_playerInput, p.unreadKeys);
    p.renderer = FrameRendererName();
    WindowDrawableSize(g_windowState.mainWindow, &p.drawableWidth, &p.drawableHeight);
    p.recordedStart = g_game.lastFrameMs;
    p.lastGate = p.recordedStart;
    p.realStart = SystemClockMilliseconds();
}

// Reads the next record; false when the recording has ended (and the playback with it).
bool ReadAhead() {
    Playback& p = g_playback;
    RecordingEnd end{};
    std::string fault;
    switch (ReadRecordingFrame(p.reader, p.frame, end, fault)) {
    case FrameRead::Frame: {
        // The match saw a longer gap (the recording game stalled or was stopped) as its
        // longest frame, and the playback shows it so: the frames after it come that much
        // earlier, and no wait is ever longer than a frame the match can be shown.
        const uint32_t gap = p.frame.clock[0] - p.lastGate;
        if (gap > kLongestFrameMs) {
            p.realStart -= gap - kLongestFrameMs;
        }
        p.lastGate = p.frame.clock[0];
        p.pending = true;
        return true;
    }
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

// With recordedStart 1000, a frame clock of 1090 and realStart 50000, the frame is due at 50090.
// The unsigned arithmetic stays right when either clock wraps.
uint32_t DueAt(const Playback& p) {
    return p.realStart + (p.frame.clock[0] - p.recordedStart);
}

void RunFrame() {
    Playback& p = g_playback;
    if (!p.timed && static_cast<int32_t>(SystemClockMilliseconds() - DueAt(p)) < 0) {
        return;
    }
    if (p.played == 0) {
        p.lastFrameEnd = std::chrono::steady_clock::now();
        p.cpuAtLastFrameEnd = ProcessCpuSeconds();
    }
    p.pending = false;
    ApplyInputChanges(p.frame, g_playerInput, g_game, p.unreadKeys);
    QueueRecordedAnswers(p.frame);
    if (p.timed) {
        // Every frame is drawn, also one that shows what the last one showed.
        RedrawNextFrame();
    }
    const uint32_t clockBefore = g_game.lastFrameMs;
    FrameTick();
    ++p.played;
    const auto frameEnd = std::chrono::steady_clock::now();
    const double cpuAtFrameEnd = ProcessCpuSeconds();
    if (!g_game.paused && !g_game.focusFrozen) {
        ++p.drawn;
        const double ms =
            std::chrono::duration<double, std::milli>(frameEnd - p.lastFrameEnd).count();
        if (p.timed) {
            p.drawnTimes.push_back({p.played, ms});
        }
        p.drawnCpuSeconds += cpuAtFrameEnd - p.cpuAtLastFrameEnd;
    }
    p.lastFrameEnd = frameEnd;
    p.cpuAtLastFrameEnd = cpuAtFrameEnd;
    std::string why;
    if (g_game.lastFrameMs == clockBefore) {
        OutOfStep(p.played, "the frame did not pass the frame gate");
        return;
    }
    if (!RecordedAnswersMatched(why)) {
        OutOfStep(p.played, why);
        return;
    }
    p.state = MatchStateDigest(g_game, g_playerInput, p.unreadKeys);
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
    // With no record waiting, 0 lets the next tick read one at once; its due time is unknown until
    // then.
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
    RecordingCheck check{};
    const bool readable = CheckRecordingFile(path, check);
    fault = check.fault;
    if (!check.headerRead) {
        return false;
    }
    const uint64_t media = GameMediaDigest();
    if (media != check.header.mediaDigest) {
        fault = "was recorded with other media (their digest " + Hex(check.header.mediaDigest) +
                ", this game's media " + Hex(media) + ")";
        return false;
    }
    return readable;
}

void PrintResult(const Playback& p) {
    const int red = static_cast<int>(g_game.score[0]);
    const int blue = static_cast<int>(g_game.score[1]);
    if (!p.timed) {
        std::printf("replay: %u frames, RED %d BLUE %d, state %s\n", p.played, red, blue,
                    Hex(p.state).c_str());
        return;
    }
    std::vector<double> drawnMs;
    drawnMs.reserve(p.drawnTimes.size());
    for (const FrameTime& time : p.drawnTimes) {
        drawnMs.push_back(time.milliseconds);
    }
    const FrameTimeFigures figures = SummarizeFrameTimes(drawnMs);
    const double cpu = p.drawn > 0 ? p.drawnCpuSeconds / p.drawn : 0.0;
    std::printf(
        "timedemo: %u frames played, %u drawn in %.3f s, %.1f fps, frame time median %.3f ms, "
        "99th percentile %.3f ms, max %.3f ms, %.6f CPU s a frame, renderer %s, "
        "%d x %d, %s build, RED %d BLUE %d, state %s\n",
        p.played, p.drawn, figures.seconds, figures.fps, figures.medianMs, figures.p99Ms,
        figures.maxMs, cpu, p.renderer.c_str(), p.drawableWidth, p.drawableHeight,
        SKIMFLARE_BUILD_TYPE, red, blue, Hex(p.state).c_str());
}

} // namespace

int PlayBack(const char* path, PlaybackPace pace, const char* frameTimes) {
    Playback& p = g_playback;
    p.path = path;
    p.timed = pace == PlaybackPace::AsFastAsDrawn;
    std::string fault;
    if (!CheckWholeFile(path, fault) || !OpenRecordingFile(p.reader, path, fault) ||
        !ReadRecordingHeader(p.reader, p.header, fault)) {
        std::fprintf(stderr, "skimflare: %s: %s\n", path, fault.c_str());
        return 2;
    }
    if (p.timed && frameTimes != nullptr) {
        p.frameTimes = std::fopen(frameTimes, "w");
        if (p.frameTimes == nullptr) {
            std::fprintf(stderr, "skimflare: %s: cannot be written: %s\n", frameTimes,
                         std::strerror(errno));
            CloseRecordingReader(p.reader);
            return 2;
        }
    }
    if (p.timed) {
        SetAudioDeviceAllowed(false);
    }
    WinMain({PlaybackProcedure, BeforeInit, AfterInit, PlaybackTick, UntilNextFrame});
    CloseRecordingReader(p.reader);
    StopPlaybackSources();
    // Written whatever the outcome: the frames drawn before a playback left the recording
    // are timed as well.
    bool frameTimesWritten = true;
    if (p.frameTimes != nullptr) {
        frameTimesWritten = WriteFrameTimes(p.frameTimes, p.drawnTimes);
        frameTimesWritten = std::fclose(p.frameTimes) == 0 && frameTimesWritten;
        p.frameTimes = nullptr;
    }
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
    if (!frameTimesWritten) {
        std::fprintf(stderr, "skimflare: %s: the frame times could not be written\n", frameTimes);
        return 2;
    }
    if (!p.fault.empty()) {
        std::fprintf(stderr, "skimflare: %s\n", p.fault.c_str());
        return 2;
    }
    return p.exitCode;
}
