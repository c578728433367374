// Short MIDI messages into synth commands: every channel message kind, the 14-bit bend,
// running status and the messages that do nothing.
#include "platform/midi_decode.h"

#include <gtest/gtest.h>

namespace {

// The message carries its status in the low byte, data byte 1 in bits 8 to 15 and data byte 2 in
// bits 16 to 23. `first` is 16 bits wide because a pitch bend puts its joined 14-bit value there,
// low seven bits from data byte 1: 0x00010000 | 0xE0 gives 1 << 7 = 0x0080, with `second` left at
// 0.
struct DecodeCase {
    uint32_t message;
    MidiKind kind;
    uint8_t channel;
    uint16_t first;
    uint8_t second;
};

TEST(MidiDecodeTest, ChannelMessages) {
    const DecodeCase cases[] = {
        {0x00403C80, MidiKind::NoteOff, 0, 60, 64},
        {0x007F3C90, MidiKind::NoteOn, 0, 60, 127},
        {0x00003C9F, MidiKind::NoteOn, 15, 60, 0},
        {0x00203CA3, MidiKind::KeyPressure, 3, 60, 32},
        {0x000007B9, MidiKind::ControlChange, 9, 7, 0},
        {0x000078B0, MidiKind::ControlChange, 0, 120, 0},
        {0x00007BBF, MidiKind::ControlChange, 15, 123, 0},
        {0x000049C4, MidiKind::ProgramChange, 4, 73, 0},
        {0x00005AD2, MidiKind::ChannelPressure, 2, 90, 0},
        {0x004000E1, MidiKind::PitchBend, 1, 0x2000, 0},
        {0x007F7FE1, MidiKind::PitchBend, 1, 0x3FFF, 0},
        {0x00007FEE, MidiKind::PitchBend, 14, 0x007F, 0},
        {0x00010000 | 0xE0, MidiKind::PitchBend, 0, 0x0080, 0},
        {0xFFFFFF90, MidiKind::NoteOn, 0, 0x7F, 0x7F}, // bits above the data bytes are dropped
    };
    for (const DecodeCase& c : cases) {
        // Running status starts at 0 for each row, so a row cannot pass on a status left by the
        // one before.
        uint8_t running = 0;
        MidiCommand command = DecodeShortMessage(c.message, &running);
        EXPECT_EQ(command.kind, c.kind) << std::hex << c.message;
        EXPECT_EQ(command.channel, c.channel) << std::hex << c.message;
        EXPECT_EQ(command.first, c.first) << std::hex << c.message;
        EXPECT_EQ(command.second, c.second) << std::hex << c.message;
        // The stored running status is the whole status byte, channel included, not just the
        // message kind.
        EXPECT_EQ(running, c.message & 0xFF) << std::hex << c.message;
    }
}

TEST(MidiDecodeTest, RunningStatusReusesTheLastChannelStatus) {
    uint8_t running = 0;
    // The low byte 0x3C has its top bit clear, so it is data and needs an earlier status to mean
    // anything.
    EXPECT_EQ(DecodeShortMessage(0x00403C, &running).kind, MidiKind::None)
        << "data without any status before it";
    DecodeShortMessage(0x7F3C93, &running);
    // With the status left out, the data moves down one byte: 0x3E (62) in the low byte is the
    // note and the next byte is the velocity. Kind and channel come from the stored 0x93, and
    // velocity 0 still decodes as NoteOn.
    MidiCommand command = DecodeShortMessage(0x00003E, &running);
    EXPECT_EQ(command.kind, MidiKind::NoteOn);
    EXPECT_EQ(command.channel, 3);
    EXPECT_EQ(command.first, 62);
    EXPECT_EQ(command.second, 0);

    // The order matters from here on: the clock byte has to come while the status 0x93 is still
    // stored, since 0xF6 then clears it.
    DecodeShortMessage(0xF8, &running); // a real-time clock byte keeps running status
    EXPECT_EQ(DecodeShortMessage(0x00003E, &running).kind, MidiKind::NoteOn);
    DecodeShortMessage(0xF6, &running); // a system common message cancels it
    EXPECT_EQ(DecodeShortMessage(0x00003E, &running).kind, MidiKind::None);
}

TEST(MidiDecodeTest, SystemMessages) {
    uint8_t running = 0;
    EXPECT_EQ(DecodeShortMessage(0xFF, &running).kind, MidiKind::SystemReset);
    EXPECT_EQ(DecodeShortMessage(0xFE, &running).kind, MidiKind::None);
    EXPECT_EQ(DecodeShortMessage(0x0002F2, &running).kind, MidiKind::None);
}

} // namespace
