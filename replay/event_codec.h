// A frame's events as bytes. Clock readings go as differences from the reading before, and a
// joystick answer as the fields that changed since the last answer of its kind, so the codec
// keeps what came before on both sides.
#pragma once

#include "replay/recording.h"
#include "replay/recording_numbers.h"

#include <cstdint>
#include <string>
#include <vector>

struct EventCodecState {
    uint32_t lastClock;
    uint32_t lastCaps[kCapsFields];
    uint32_t lastPosition[kPositionFields];
    int16_t lastPadX;
    int16_t lastPadY;
};

void ResetEventCodec(EventCodecState& state);

// Appends the events: the inputs (keys, steer, throttle, focus), the readings in the order
// they were made, then the state digest. With gateFirst (a frame) the first clock reading, the
// frame gate's, comes first as a bare number, with no kind: every frame has one.
void EncodeEvents(const FrameEvents& events, bool gateFirst, EventCodecState& state,
                  std::vector<uint8_t>& out);

// Reads events up to the end of the bytes into events; gateFirst as for EncodeEvents. With
// readingsOnly (start-up) only clock, joystick and pad events are allowed. False with a
// description of the fault (for "frame N ...").
bool DecodeEvents(ByteReader bytes, bool gateFirst, bool readingsOnly, EventCodecState& state,
                  FrameEvents& events, std::string& fault);
