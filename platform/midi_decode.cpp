/*
 * Splits a packed message into status and two 7-bit data bytes, fills in an omitted status from
 * the caller's running status, then maps the status's high half to a command kind and its low half
 * to the channel.
 */
#include "platform/midi_decode.h"

MidiCommand DecodeShortMessage(uint32_t message, uint8_t* runningStatus) {
    MidiCommand command{MidiKind::None, 0, 0, 0};
    uint8_t status = static_cast<uint8_t>(message & 0xFF);
    uint8_t data1 = static_cast<uint8_t>((message >> 8) & 0x7F);
    uint8_t data2 = static_cast<uint8_t>((message >> 16) & 0x7F);
    if (status < 0x80) {
        // Running status: the message starts with its first data byte.
        if (*runningStatus < 0x80) {
            return command;
        }
        // The bytes move up one place, data 2 first so data 1 is not lost: after status 0x90,
        // message 0x403C becomes note 0x3C, velocity 0x40.
        data2 = data1;
        data1 = status;
        status = *runningStatus;
    } else if (status < 0xF0) {
        *runningStatus = status;
    } else {
        if (status < 0xF8) {
            *runningStatus = 0; // system common messages cancel running status
        }
        // Real-time bytes from 0xF8 up, reset included, leave running status intact.
        if (status == 0xFF) {
            command.kind = MidiKind::SystemReset;
        }
        return command;
    }
    command.channel = status & 0x0F;
    command.first = data1;
    command.second = data2;
    switch (status & 0xF0) {
    case 0x80:
        command.kind = MidiKind::NoteOff;
        break;
    case 0x90:
        command.kind = MidiKind::NoteOn;
        break;
    case 0xA0:
        command.kind = MidiKind::KeyPressure;
        break;
    case 0xB0:
        command.kind = MidiKind::ControlChange;
        break;
    case 0xC0:
        command.kind = MidiKind::ProgramChange;
        command.second = 0;
        break;
    case 0xD0:
        command.kind = MidiKind::ChannelPressure;
        command.second = 0;
        break;
    default: // 0xE0
        command.kind = MidiKind::PitchBend;
        // Data 1 holds the low seven bits: 0x00 and 0x40 give 0x2000.
        command.first = static_cast<uint16_t>(data1 | (data2 << 7));
        command.second = 0;
        break;
    }
    return command;
}
