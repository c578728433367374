/*
 * Turns a recording into bytes and back, holding every length read to a bound before it is used.
 * The writing calls go open, header, frames, end mark, close; each record is encoded into the
 * writer's buffer and WriteAll moves it to the file, with the header's write also moving the part
 * file over the final path. The reading side pulls bytes from a stdio file or a memory block
 * through Take, the header first and then records for as long as the result is Frame. One codec
 * state, reset at open, runs through the start-up readings and each later frame, so records have
 * to be decoded in the order they were encoded.
 */
#include "replay/recording_file.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The parameters are unsigned long so that narrower counts widen to what %lu expects. A format
// with a single %lu ignores b, and a text above 199 characters is cut to fit.
std::string Printf(const char* format, unsigned long a, unsigned long b = 0) {
    char text[200];
    std::snprintf(text, sizeof text, format, a, b);
    return text;
}

// Takes up to count bytes; returns how many there were.
std::size_t Take(RecordingReader& reader, uint8_t* out, std::size_t count) {
    if (reader.file != nullptr) {
        return std::fread(out, 1, count, reader.file);
    }
    // Cannot wrap, because offset grows by no more than what was left. With size 10, offset 8 and
    // count 4, left is 2, two bytes are taken and offset stops at 10.
    const std::size_t left = reader.size - reader.offset;
    const std::size_t taken = count < left ? count : left;
    // An empty block may come with a null pointer, which memcpy must not be given even for zero
    // bytes.
    if (taken > 0) {
        std::memcpy(out, reader.bytes + reader.offset, taken);
    }
    reader.offset += taken;
    return taken;
}

// Endless: five bytes that each say another follows; TooLong: a number above 32 bits.
enum class VarintRead { Ok, Nothing, CutShort, Endless, TooLong };

// A varint straight from the file, byte by byte: Nothing when the file ends before its first.
VarintRead TakeFileVarint(RecordingReader& reader, uint32_t& value) {
    uint8_t encoded[5];
    for (int i = 0; i < 5; ++i) {
        // One byte at a time, since the length of a varint shows only in its last byte and
        // anything taken beyond it would be missing from the record that follows.
        if (Take(reader, &encoded[i], 1) != 1) {
            return i == 0 ? VarintRead::Nothing : VarintRead::CutShort;
        }
        if ((encoded[i] & 0x80) == 0) {
            // The slice ends at the byte with a clear top bit and has at most five bytes, so the
            // one cause left for a false is a value above 32 bits. AC 02 gives 300; FF FF FF FF 0F
            // gives 4294967295, while FF FF FF FF 10 is TooLong.
            ByteReader bytes{encoded, static_cast<std::size_t>(i + 1), 0};
            return ReadVarint(bytes, value) ? VarintRead::Ok : VarintRead::TooLong;
        }
    }
    return VarintRead::Endless;
}

// Reads errno, so it has to be called before any other system call can change it.
std::string SystemReason(const char* what) {
    return std::string(what) + ": " + std::strerror(errno);
}

// Writes the pending bytes as one record. A write that fails leaves the file cut back to its
// last whole record, so a full disk never leaves half a frame for a reader to refuse.
bool WriteAll(RecordingWriter& writer) {
    // After a failure later records are dropped, not queued, so the buffer does not grow for the
    // rest of the match.
    if (writer.failed || writer.fd < 0) {
        writer.bytes.clear();
        return false;
    }
    std::size_t done = 0;
    while (done < writer.bytes.size()) {
        const ssize_t wrote =
            write(writer.fd, writer.bytes.data() + done, writer.bytes.size() - done);
        // A signal came before any byte was written; done has not moved, so the same piece is
        // tried again.
        if (wrote < 0 && errno == EINTR) {
            continue;
        }
        if (wrote <= 0) {
            // A write that returns 0 sets no errno, so one is supplied here to keep the fault from
            // quoting an older, unrelated error.
            if (wrote == 0) {
                errno = EIO;
            }
            writer.fault = SystemReason("the file could not be written");
            writer.failed = true;
            writer.bytes.clear();
            // Cutting a file does not move its write position, hence the seek. If wholeBytes is
            // 500 and 40 bytes of a record got out, the file goes from 540 back to 500 and the
            // position with it; without the seek an end mark written later would land at 540
            // behind a gap of zeros.
            if (ftruncate(writer.fd, static_cast<off_t>(writer.wholeBytes)) == 0) {
                lseek(writer.fd, static_cast<off_t>(writer.wholeBytes), SEEK_SET);
            }
            return false;
        }
        done += static_cast<std::size_t>(wrote);
    }
    // Moves only once the whole buffer is out, which makes it a record boundary as long as callers
    // put one record in the buffer at a time.
    writer.wholeBytes += static_cast<long long>(done);
    writer.bytes.clear();
    return true;
}

// True when another game holds the lock on the file at path (a recording it is writing).
bool LockedByAnother(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    // A probe only: if the lock is granted, the close below gives it up again. flock locks belong
    // to the open file, so this fresh descriptor also conflicts with a lock taken through another
    // one.
    const bool locked = flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    close(fd);
    return locked;
}

// Reads the fields in the order EncodeRecordingHeader writes them, so the two have to change
// together. The header is filled in along the way and is meaningful only when the result is true.
bool ParseHeaderBody(ByteReader body, RecordingReader& reader, RecordingHeader& header,
                     std::string& fault) {
    uint8_t length = 0;
    // Checked before the copy below, because length decides how many bytes go into the fixed text
    // array.
    if (!body.ReadU8(length) || length > kMaxGameVersionLength) {
        fault = "has a damaged header (its game version is missing or longer than 32 bytes)";
        return false;
    }
    uint8_t text[kMaxGameVersionLength] = {};
    uint16_t interval = 0;
    if (!body.ReadBytes(text, length) || !ReadLe64(body, header.mediaDigest) ||
        !body.ReadLe32(header.seed) || !body.ReadLe16(interval)) {
        fault = "has a damaged header (it ends before its seed and digests)";
        return false;
    }
    for (uint8_t i = 0; i < length; ++i) {
        if (text[i] < 0x20 || text[i] > 0x7E) {
            fault = "has a damaged header (its game version is not plain text)";
            return false;
        }
        header.gameVersion[i] = static_cast<char>(text[i]);
    }
    header.gameVersion[length] = '\0';
    if (interval == 0 || interval > kMaxDigestInterval) {
        fault = Printf("has a state digest every %lu frames; a recording has one every 1 to %lu",
                       interval, kMaxDigestInterval);
        return false;
    }
    header.digestInterval = interval;
    // Version 1 has no bytes for these three fields, so its recordings keep the values set here;
    // from version 2 on they are overwritten below.
    header.frameRate = FrameRate::Gate30;
    header.framePeriodUs = kGate30PeriodUs;
    header.opponent = OpponentStrength::Normal;
    if (header.version >= 2) {
        uint8_t rate = 0;
        uint32_t period = 0;
        uint8_t opponent = 0;
        if (!body.ReadU8(rate) || !body.ReadLe32(period) || !body.ReadU8(opponent)) {
            fault = "has a damaged header (it ends before its frame rate and opponent)";
            return false;
        }
        // Kind 0 allows only its own period, and every kind has to stay within the range. Kind 1
        // with 16667 us passes, kind 0 with 16667 us is refused, and so is kind 3 with any period.
        // The checks come before the casts, so the enums only receive values they define.
        if (rate > static_cast<uint8_t>(FrameRate::Display) ||
            (rate == static_cast<uint8_t>(FrameRate::Gate30) && period != kGate30PeriodUs) ||
            period < kMinFramePeriodUs || period > kMaxFramePeriodUs) {
            fault = Printf("has a frame rate of kind %lu with a frame every %lu us; a recording "
                           "has kind 0 (every 30000 us), 1 or 2 (every 1000 to 100000 us)",
                           rate, period);
            return false;
        }
        if (opponent > static_cast<uint8_t>(OpponentStrength::Hard)) {
            fault = Printf("has an opponent of strength %lu; a recording has 0 (easy), 1 "
                           "(normal) or 2 (hard)",
                           opponent);
            return false;
        }
        header.frameRate = static_cast<FrameRate>(rate);
        header.framePeriodUs = period;
        header.opponent = static_cast<OpponentStrength>(opponent);
    }
    std::string eventFault;
    // Decodes with the reader's own codec state and not a local one, since the first frame carries
    // on from where the start-up readings leave it.
    if (!DecodeEvents(body, false, true, reader.codec, header.start, eventFault)) {
        fault = "has damaged start-up readings: " + eventFault;
        return false;
    }
    return true;
}

} // namespace

// The mark and version stand outside the length-prefixed body, so a reader can refuse a version
// before interpreting anything else. The body is built apart because its length goes in front of
// it. The game version has to be zero-terminated and within the limit ParseHeaderBody enforces.
void EncodeRecordingHeader(const RecordingHeader& header, EventCodecState& codec,
                           std::vector<uint8_t>& out) {
    out.insert(out.end(), kRecordingMagic, kRecordingMagic + sizeof kRecordingMagic);
    AppendLe16(out, header.version);
    std::vector<uint8_t> body;
    const std::size_t length = std::strlen(header.gameVersion);
    body.push_back(static_cast<uint8_t>(length));
    body.insert(body.end(), header.gameVersion, header.gameVersion + length);
    AppendLe64(body, header.mediaDigest);
    AppendLe32(body, header.seed);
    AppendLe16(body, static_cast<uint16_t>(header.digestInterval));
    // The same condition as in ParseHeaderBody; if the two differ, the reader takes these six
    // bytes for start-up readings or the other way round.
    if (header.version >= 2) {
        body.push_back(static_cast<uint8_t>(header.frameRate));
        AppendLe32(body, header.framePeriodUs);
        body.push_back(static_cast<uint8_t>(header.opponent));
    }
    EncodeEvents(header.start, false, codec, body);
    AppendVarint(out, static_cast<uint32_t>(body.size()));
    out.insert(out.end(), body.begin(), body.end());
}

// Appends the body's length and then the body. The reader takes a length of 0 for the end mark, so
// a frame's body has to hold at least one byte.
void EncodeRecordingFrame(const FrameEvents& events, EventCodecState& codec,
                          std::vector<uint8_t>& out) {
    std::vector<uint8_t> body;
    EncodeEvents(events, true, codec, body);
    AppendVarint(out, static_cast<uint32_t>(body.size()));
    out.insert(out.end(), body.begin(), body.end());
}

// The zero length sets the mark apart from a frame. After 3 frames the bytes are 00, then 03 00 00
// 00, then the eight bytes of the state.
void EncodeRecordingEnd(const RecordingEnd& end, std::vector<uint8_t>& out) {
    AppendVarint(out, 0);
    AppendLe32(out, end.frames);
    AppendLe64(out, end.state);
}

// The steps go from harmless to destructive: check path, open the part file, lock it, probe path's
// lock, and only then empty the part file. Each refusal closes its own descriptor and leaves
// writer.fd at -1, so a later CloseRecordingWriter does nothing. A writer still open has to be
// closed first, as the assignment forgets its descriptor.
bool OpenRecordingWriter(RecordingWriter& writer, const char* path, std::string& fault) {
    writer = RecordingWriter{};
    ResetEventCodec(writer.codec);
    struct stat existing {};
    if (stat(path, &existing) == 0 && !S_ISREG(existing.st_mode)) {
        fault = "cannot be written: it is not a regular file";
        return false;
    }
    const std::string part = std::string(path) + ".part";
    // Not emptied yet: the lock decides first whether this game may write it. Non-blocking,
    // so that a FIFO in its place is refused at once instead of hanging.
    const int fd = open(part.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) {
        fault = "cannot be written: " + std::string(std::strerror(errno));
        return false;
    }
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(fd);
        fault = "cannot be written: " + part + " is not a regular file";
        return false;
    }
    // The lock stays with the file when it is renamed to path, so a game that comes later finds
    // either the part file or path locked, whichever the first game is at.
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const bool busy = errno == EWOULDBLOCK;
        fault = busy ? "is being recorded by another game"
                     : "cannot be written: " + std::string(std::strerror(errno));
        close(fd);
        return false;
    }
    // Holding the part file's lock is not enough: a game past its header has already renamed its
    // file to path, and the part file opened here is then a different one. It is unlinked before
    // the close, while its lock still keeps other games from taking it up.
    if (LockedByAnother(path)) {
        unlink(part.c_str());
        close(fd);
        fault = "is being recorded by another game";
        return false;
    }
    // A recording that was killed before its header was finished may have left bytes here.
    if (ftruncate(fd, 0) != 0) {
        fault = "cannot be written: " + std::string(std::strerror(errno));
        unlink(part.c_str());
        close(fd);
        return false;
    }
    // Non-blocking mode was wanted for the open alone.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    writer.fd = fd;
    writer.path = path;
    writer.partPath = part;
    return true;
}

// The header is written out before the rename, so path never names a recording without one. The
// descriptor stays valid across the rename, and frames go on into the same file under its new
// name. On failure replaced stays false, which later makes CloseRecordingWriter remove the part
// file.
bool WriteRecordingHeader(RecordingWriter& writer, const RecordingHeader& header) {
    EncodeRecordingHeader(header, writer.codec, writer.bytes);
    if (!WriteAll(writer)) {
        return false;
    }
    if (rename(writer.partPath.c_str(), writer.path.c_str()) != 0) {
        writer.fault = SystemReason("the recording could not take the file's place");
        writer.failed = true;
        return false;
    }
    writer.replaced = true;
    return true;
}

// Encoding moves the codec on even if the write then fails, so no frame may follow a failed one;
// the failed flag sees to that. Only frames written whole are counted, and the end mark carries
// that count.
bool WriteRecordingFrame(RecordingWriter& writer, const FrameEvents& events) {
    EncodeRecordingFrame(events, writer.codec, writer.bytes);
    if (!WriteAll(writer)) {
        return false;
    }
    ++writer.frames;
    return true;
}

bool WriteRecordingEnd(RecordingWriter& writer, uint64_t state) {
    if (!writer.replaced) {
        return false;
    }
    const bool failedBefore = writer.failed;
    const std::string faultBefore = writer.fault;
    // WriteAll refuses a failed writer, so the flag is lifted for this one write. The result tells
    // whether the end mark was written, not whether every frame was.
    writer.failed = false;
    EncodeRecordingEnd({writer.frames, state}, writer.bytes);
    const bool written = WriteAll(writer);
    if (failedBefore) {
        // The first failure is the one the player is told of.
        writer.failed = true;
        writer.fault = faultBefore;
    }
    return written;
}

void CloseRecordingWriter(RecordingWriter& writer) {
    if (writer.fd < 0) {
        return;
    }
    // Removed before the close, while the lock is still held, so the name cannot yet belong to
    // another game's recording.
    if (!writer.replaced) {
        unlink(writer.partPath.c_str());
    }
    close(writer.fd);
    // Makes a second close return at once.
    writer.fd = -1;
}

// The type is checked on the opened descriptor, so it is the very file that will be read. A reader
// still open has to be closed first, as the assignment forgets its file.
bool OpenRecordingFile(RecordingReader& reader, const char* path, std::string& fault) {
    reader = RecordingReader{};
    ResetEventCodec(reader.codec);
    const int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        fault = std::string("cannot be opened: ") + std::strerror(errno);
        return false;
    }
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(fd);
        fault = "is not a regular file";
        return false;
    }
    // On success the stream owns the descriptor and fclose closes it; on failure it is still ours
    // to close.
    reader.file = fdopen(fd, "rb");
    if (reader.file == nullptr) {
        close(fd);
        fault = std::string("cannot be opened: ") + std::strerror(errno);
        return false;
    }
    return true;
}

// The bytes are borrowed, not copied: they have to stay in place for as long as the reader is
// used.
void OpenRecordingBytes(RecordingReader& reader, const uint8_t* bytes, std::size_t size) {
    reader = RecordingReader{};
    ResetEventCodec(reader.codec);
    reader.bytes = bytes;
    reader.size = size;
}

void CloseRecordingReader(RecordingReader& reader) {
    if (reader.file != nullptr) {
        std::fclose(reader.file);
        reader.file = nullptr;
    }
}

bool ReadRecordingHeader(RecordingReader& reader, RecordingHeader& header, std::string& fault) {
    header = RecordingHeader{};
    ClearFrameEvents(header.start);
    uint8_t magic[sizeof kRecordingMagic];
    const std::size_t got = Take(reader, magic, sizeof magic);
    if (got == 0) {
        fault = "is empty";
        return false;
    }
    // Compares only the bytes that were there, so a file that stops inside the mark passes here
    // and is reported below as cut short, not as something other than a recording.
    if (std::memcmp(magic, kRecordingMagic, got) != 0) {
        fault = "is not a recording (it does not begin with a recording's mark)";
        return false;
    }
    uint8_t versionBytes[2];
    if (got < sizeof magic || Take(reader, versionBytes, 2) != 2) {
        fault = "is cut short inside its header";
        return false;
    }
    header.version = static_cast<uint16_t>(versionBytes[0] | (versionBytes[1] << 8));
    // Settled before the length and body are read, because the version decides how the body is
    // laid out.
    if (header.version > kRecordingVersion) {
        fault = Printf("was made by a newer game (format version %lu; this game reads up to %lu)",
                       header.version, kRecordingVersion);
        return false;
    }
    if (header.version == 0) {
        fault = "has format version 0, which no game writes";
        return false;
    }
    uint32_t length = 0;
    const VarintRead lengthRead = TakeFileVarint(reader, length);
    if (lengthRead == VarintRead::Nothing || lengthRead == VarintRead::CutShort) {
        fault = "is cut short inside its header";
        return false;
    }
    if (lengthRead == VarintRead::Endless) {
        fault = "has a header whose length never ends (five bytes that each say another follows)";
        return false;
    }
    if (lengthRead == VarintRead::TooLong) {
        fault = "has a header whose length is above 2^32 - 1 bytes; a header holds at most 1024";
        return false;
    }
    // Has to come before the read into the fixed buffer below. A length of 0 passes and is then
    // refused by ParseHeaderBody for its missing game version.
    if (length > kMaxHeaderBytes) {
        fault = Printf("has a header of %lu bytes; a header holds at most %lu", length,
                       kMaxHeaderBytes);
        return false;
    }
    uint8_t body[kMaxHeaderBytes];
    if (Take(reader, body, length) != length) {
        fault = "is cut short inside its header";
        return false;
    }
    return ParseHeaderBody({body, length, 0}, reader, header, fault);
}

// Each record starts with its length, which tells an end mark from a frame. Only after Frame may
// the caller ask for another record.
FrameRead ReadRecordingFrame(RecordingReader& reader, FrameEvents& events, RecordingEnd& end,
                             std::string& fault) {
    // Faults count frames from 1: after 7 whole frames, trouble in the next record is reported as
    // frame 8.
    const unsigned long next = static_cast<unsigned long>(reader.frames) + 1;
    uint32_t length = 0;
    switch (TakeFileVarint(reader, length)) {
    case VarintRead::Nothing:
        // The file stopped exactly between two records, so no fault is set.
        return FrameRead::Unended;
    case VarintRead::CutShort:
        fault = Printf("is cut short inside frame %lu (it holds %lu whole frames)", next,
                       reader.frames);
        return FrameRead::CutShort;
    case VarintRead::Endless:
        fault = Printf("gives frame %lu a length that never ends (five bytes that each say "
                       "another follows)",
                       next);
        return FrameRead::Malformed;
    case VarintRead::TooLong:
        fault = Printf("gives frame %lu a length of more than 32 bits", next);
        return FrameRead::Malformed;
    case VarintRead::Ok:
        break;
    }
    if (length == 0) {
        uint8_t mark[12];
        if (Take(reader, mark, sizeof mark) != sizeof mark) {
            fault = Printf("is cut short inside its end mark (it holds %lu whole frames)",
                           reader.frames);
            return FrameRead::CutShort;
        }
        ByteReader bytes{mark, sizeof mark, 0};
        // The results need no check: the 4 bytes of the count and the 8 of the state are already
        // in hand.
        bytes.ReadLe32(end.frames);
        ReadLe64(bytes, end.state);
        // Catches frames lost or added between the header and the mark, which whole records alone
        // would not show.
        if (end.frames != reader.frames) {
            fault = Printf("has an end mark that counts %lu frames, but it holds %lu", end.frames,
                           reader.frames);
            return FrameRead::Malformed;
        }
        uint8_t after = 0;
        // Asks for one more byte just to see that there is none.
        if (Take(reader, &after, 1) != 0) {
            fault = "goes on after its end mark";
            return FrameRead::Malformed;
        }
        return FrameRead::End;
    }
    if (length > kMaxFrameBytes) {
        fault = Printf("gives frame %lu a length of %lu bytes; a frame holds at most 2048", next,
                       length);
        return FrameRead::Malformed;
    }
    uint8_t body[kMaxFrameBytes];
    if (Take(reader, body, length) != length) {
        fault = Printf("is cut short inside frame %lu (it holds %lu whole frames)", next,
                       reader.frames);
        return FrameRead::CutShort;
    }
    std::string eventFault;
    if (!DecodeEvents({body, length, 0}, true, false, reader.codec, events, eventFault)) {
        fault = Printf("has a damaged frame %lu: ", next) + eventFault;
        return FrameRead::Malformed;
    }
    // Counted only after decoding, so a damaged frame is not among the whole frames reported.
    reader.frames += 1;
    return FrameRead::Frame;
}

// Decodes every frame although only the outcome is kept, since each frame depends on the codec
// state left by the one before. The loop ends because each frame uses up at least its length byte.
// If the header is refused, last keeps the Malformed set at the start.
bool CheckRecordingFile(const char* path, RecordingCheck& check) {
    check.headerRead = false;
    check.frames = 0;
    check.last = FrameRead::Malformed;
    check.fault.clear();
    RecordingReader reader{};
    if (!OpenRecordingFile(reader, path, check.fault)) {
        return false;
    }
    check.headerRead = ReadRecordingHeader(reader, check.header, check.fault);
    if (check.headerRead) {
        FrameEvents events{};
        RecordingEnd end{};
        do {
            check.last = ReadRecordingFrame(reader, events, end, check.fault);
        } while (check.last == FrameRead::Frame);
        check.frames = reader.frames;
    }
    CloseRecordingReader(reader);
    return check.headerRead && check.last != FrameRead::Malformed;
}
