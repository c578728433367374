#include "replay/recording_file.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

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
    const std::size_t left = reader.size - reader.offset;
    const std::size_t taken = count < left ? count : left;
    if (taken > 0) {
        std::memcpy(out, reader.bytes + reader.offset, taken);
    }
    reader.offset += taken;
    return taken;
}

enum class VarintRead { Ok, Nothing, CutShort, TooLong };

// A varint straight from the file, byte by byte: Nothing when the file ends before its first.
VarintRead TakeFileVarint(RecordingReader& reader, uint32_t& value) {
    uint8_t encoded[5];
    for (int i = 0; i < 5; ++i) {
        if (Take(reader, &encoded[i], 1) != 1) {
            return i == 0 ? VarintRead::Nothing : VarintRead::CutShort;
        }
        if ((encoded[i] & 0x80) == 0) {
            ByteReader bytes{encoded, static_cast<std::size_t>(i + 1), 0};
            return ReadVarint(bytes, value) ? VarintRead::Ok : VarintRead::TooLong;
        }
    }
    return VarintRead::TooLong;
}

bool WriteAll(RecordingWriter& writer) {
    if (writer.failed || writer.file == nullptr) {
        return false;
    }
    if (std::fwrite(writer.bytes.data(), 1, writer.bytes.size(), writer.file) !=
            writer.bytes.size() ||
        std::fflush(writer.file) != 0) {
        writer.failed = true;
    }
    writer.bytes.clear();
    return !writer.failed;
}

bool ParseHeaderBody(ByteReader body, RecordingReader& reader, RecordingHeader& header,
                     std::string& fault) {
    uint8_t length = 0;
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
    if (!DecodeEvents(body, false, true, reader.codec, header.start, eventFault)) {
        fault = "has damaged start-up readings: " + eventFault;
        return false;
    }
    return true;
}

} // namespace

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
    if (header.version >= 2) {
        body.push_back(static_cast<uint8_t>(header.frameRate));
        AppendLe32(body, header.framePeriodUs);
        body.push_back(static_cast<uint8_t>(header.opponent));
    }
    EncodeEvents(header.start, false, codec, body);
    AppendVarint(out, static_cast<uint32_t>(body.size()));
    out.insert(out.end(), body.begin(), body.end());
}

void EncodeRecordingFrame(const FrameEvents& events, EventCodecState& codec,
                          std::vector<uint8_t>& out) {
    std::vector<uint8_t> body;
    EncodeEvents(events, true, codec, body);
    AppendVarint(out, static_cast<uint32_t>(body.size()));
    out.insert(out.end(), body.begin(), body.end());
}

void EncodeRecordingEnd(const RecordingEnd& end, std::vector<uint8_t>& out) {
    AppendVarint(out, 0);
    AppendLe32(out, end.frames);
    AppendLe64(out, end.state);
}

bool OpenRecordingWriter(RecordingWriter& writer, const char* path, std::string& fault) {
    writer = RecordingWriter{};
    ResetEventCodec(writer.codec);
    // Non-blocking, so that a FIFO with no reader is refused at once instead of hanging.
    const int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) {
        fault = std::string("cannot be written: ") + std::strerror(errno);
        return false;
    }
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(fd);
        fault = "cannot be written: it is not a regular file";
        return false;
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    writer.file = fdopen(fd, "wb");
    if (writer.file == nullptr) {
        close(fd);
        fault = std::string("cannot be written: ") + std::strerror(errno);
        return false;
    }
    return true;
}

bool WriteRecordingHeader(RecordingWriter& writer, const RecordingHeader& header) {
    EncodeRecordingHeader(header, writer.codec, writer.bytes);
    return WriteAll(writer);
}

bool WriteRecordingFrame(RecordingWriter& writer, const FrameEvents& events) {
    EncodeRecordingFrame(events, writer.codec, writer.bytes);
    if (!WriteAll(writer)) {
        return false;
    }
    ++writer.frames;
    return true;
}

bool WriteRecordingEnd(RecordingWriter& writer, uint64_t state) {
    EncodeRecordingEnd({writer.frames, state}, writer.bytes);
    return WriteAll(writer);
}

void CloseRecordingWriter(RecordingWriter& writer) {
    if (writer.file != nullptr) {
        std::fclose(writer.file);
        writer.file = nullptr;
    }
}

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
    reader.file = fdopen(fd, "rb");
    if (reader.file == nullptr) {
        close(fd);
        fault = std::string("cannot be opened: ") + std::strerror(errno);
        return false;
    }
    return true;
}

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
    if (lengthRead == VarintRead::TooLong || length > kMaxHeaderBytes) {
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

FrameRead ReadRecordingFrame(RecordingReader& reader, FrameEvents& events, RecordingEnd& end,
                             std::string& fault) {
    const unsigned long next = static_cast<unsigned long>(reader.frames) + 1;
    uint32_t length = 0;
    switch (TakeFileVarint(reader, length)) {
    case VarintRead::Nothing:
        return FrameRead::Unended;
    case VarintRead::CutShort:
        fault = Printf("is cut short inside frame %lu (it holds %lu whole frames)", next,
                       reader.frames);
        return FrameRead::CutShort;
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
        bytes.ReadLe32(end.frames);
        ReadLe64(bytes, end.state);
        if (end.frames != reader.frames) {
            fault = Printf("has an end mark that counts %lu frames, but it holds %lu", end.frames,
                           reader.frames);
            return FrameRead::Malformed;
        }
        uint8_t after = 0;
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
    reader.frames += 1;
    return FrameRead::Frame;
}
