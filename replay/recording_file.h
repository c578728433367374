// Reading and writing a recording: the header, the frames one at a time and the end mark. A
// reader holds every count to the bounds in recording.h and reads a frame's bytes into a
// buffer of its own, so a damaged or hostile file costs no more memory than a sound one.
#pragma once

#include "replay/event_codec.h"
#include "replay/recording.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// The bytes of each part, for the writer below and for tests and fuzz seeds built in memory.
void EncodeRecordingHeader(const RecordingHeader& header, EventCodecState& codec,
                           std::vector<uint8_t>& out);
void EncodeRecordingFrame(const FrameEvents& events, EventCodecState& codec,
                          std::vector<uint8_t>& out);
void EncodeRecordingEnd(const RecordingEnd& end, std::vector<uint8_t>& out);

// Writes as the match goes: each frame goes to the file in one piece and is flushed, so a
// game that is killed leaves every frame up to the last one written.
struct RecordingWriter {
    std::FILE* file;
    EventCodecState codec;
    uint32_t frames;
    bool failed; // a write failed; nothing more is written
    std::vector<uint8_t> bytes;
};

// Creates or empties path (a regular file, never a FIFO or device); false with the reason.
bool OpenRecordingWriter(RecordingWriter& writer, const char* path, std::string& fault);
bool WriteRecordingHeader(RecordingWriter& writer, const RecordingHeader& header);
bool WriteRecordingFrame(RecordingWriter& writer, const FrameEvents& events);
bool WriteRecordingEnd(RecordingWriter& writer, uint64_t state);
// Closes the file (without an end mark unless one was written).
void CloseRecordingWriter(RecordingWriter& writer);

struct RecordingReader {
    std::FILE* file; // nullptr: the bytes below
    const uint8_t* bytes;
    std::size_t size;
    std::size_t offset;
    EventCodecState codec;
    uint32_t frames; // whole frames read so far
};

enum class FrameRead {
    Frame,     // events holds the next frame
    End,       // the end mark: end holds it, and nothing follows it
    Unended,   // the file ends after a whole frame without an end mark (a killed recording)
    CutShort,  // the file ends inside a frame or the end mark; fault says where
    Malformed, // fault says what is wrong
};

// Opens path for reading: a regular file only, and never blocking on a FIFO.
bool OpenRecordingFile(RecordingReader& reader, const char* path, std::string& fault);
void OpenRecordingBytes(RecordingReader& reader, const uint8_t* bytes, std::size_t size);
void CloseRecordingReader(RecordingReader& reader);

// Reads the header; false with a fault ("is not a recording", "was made by a newer game ...").
bool ReadRecordingHeader(RecordingReader& reader, RecordingHeader& header, std::string& fault);

// Reads the next record after the header.
FrameRead ReadRecordingFrame(RecordingReader& reader, FrameEvents& events, RecordingEnd& end,
                             std::string& fault);
