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

// Writes as the match goes: each frame goes to the file in one piece, so a game that is killed
// leaves every frame up to the last one written. Until its header is written the recording is
// made in "<path>.part" beside path, so that a match that never starts leaves a file the
// player already had as it was; the header written, the new recording takes path's place.
// The file is locked while it is written, so a second game recording to the same path is
// refused at once.
struct RecordingWriter {
    int fd = -1;
    std::string path;
    std::string partPath;
    bool replaced; // the header is written and the recording is at path
    EventCodecState codec;
    uint32_t frames;
    long long wholeBytes; // the file's length up to the end of its last whole record
    bool failed;          // a write failed; the file was cut back to its last whole record
    std::string fault;    // why it failed, with the system's reason
    std::vector<uint8_t> bytes;
};

// Makes "<path>.part" to record into; false with the reason (path is not a regular file, its
// folder is missing or not writable, another game is recording to path).
bool OpenRecordingWriter(RecordingWriter& writer, const char* path, std::string& fault);
// Writes the header and moves the recording to path, replacing what was there.
bool WriteRecordingHeader(RecordingWriter& writer, const RecordingHeader& header);
bool WriteRecordingFrame(RecordingWriter& writer, const FrameEvents& events);
// Writes the end mark, also after a failed write (on a full disk its 13 bytes may still fit
// where a frame did not); when it does not fit, the file ends at its last whole frame.
bool WriteRecordingEnd(RecordingWriter& writer, uint64_t state);
// Closes the file (without an end mark unless one was written); a recording that never got
// its header is removed, and path is left as it was.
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

// A whole recording file read through once, as a playback checks it before it starts.
struct RecordingCheck {
    bool headerRead;
    RecordingHeader header;
    uint32_t frames; // whole frames
    FrameRead last;  // how the reading ended: End, Unended, CutShort or Malformed
    std::string fault;
};

// Reads path's header, then every frame up to the end mark or the file's end. False with the
// fault for a file that cannot be opened, a refused header or a malformed frame; a file cut
// short inside a frame is true (a playback plays its whole frames), with the fault kept.
bool CheckRecordingFile(const char* path, RecordingCheck& check);
