// Fuzzes the recording reader the way the game reads a file: through OpenRecordingFile, the
// check a playback makes before it starts (CheckRecordingFile) and the frame-by-frame read of
// the playback itself. Any bytes must end in a clean refusal or the frames, never a read
// outside them, and the file must read exactly as the same bytes read from memory: the same
// header, frames, ending and fault.
#include "replay/recording_file.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <sys/mman.h>
#include <unistd.h>

namespace {

struct Outcome {
    bool headerRead = false;
    uint32_t frames = 0;
    FrameRead last = FrameRead::Malformed;
    std::string fault;
};

// The playback's own loop: the header, then one frame after the other.
Outcome ReadStepByStep(RecordingReader& reader) {
    Outcome outcome;
    RecordingHeader header{};
    outcome.headerRead = ReadRecordingHeader(reader, header, outcome.fault);
    if (!outcome.headerRead) {
        return outcome;
    }
    FrameEvents events{};
    RecordingEnd end{};
    do {
        outcome.last = ReadRecordingFrame(reader, events, end, outcome.fault);
    } while (outcome.last == FrameRead::Frame);
    outcome.frames = reader.frames;
    return outcome;
}

bool Same(const Outcome& a, const Outcome& b) {
    return a.headerRead == b.headerRead && a.frames == b.frames && a.fault == b.fault &&
           (!a.headerRead || a.last == b.last);
}

// The file the bytes are written to: made once, emptied for every input.
int g_file = -1;
std::string g_path;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (g_file < 0) {
        g_file = memfd_create("recording.skr", MFD_CLOEXEC);
        if (g_file < 0) {
            std::abort();
        }
        g_path = "/proc/self/fd/" + std::to_string(g_file);
    }
    if (ftruncate(g_file, 0) != 0 || pwrite(g_file, data, size, 0) != static_cast<ssize_t>(size)) {
        std::abort();
    }

    RecordingReader memory;
    OpenRecordingBytes(memory, data, size);
    const Outcome expected = ReadStepByStep(memory);

    RecordingReader file;
    std::string fault;
    if (!OpenRecordingFile(file, g_path.c_str(), fault)) {
        std::abort();
    }
    const Outcome played = ReadStepByStep(file);
    CloseRecordingReader(file);

    RecordingCheck check{};
    const bool accepted = CheckRecordingFile(g_path.c_str(), check);
    const Outcome checked{check.headerRead, check.frames, check.last, check.fault};
    if (!Same(played, expected) || !Same(checked, expected) ||
        accepted != (expected.headerRead && expected.last != FrameRead::Malformed) ||
        expected.fault.find('\n') != std::string::npos) {
        std::abort();
    }
    return 0;
}
