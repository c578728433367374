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
};

void ResetEventCodec(EventCodecState& state);

// Appends the events: the inputs (keys, steer, throttle, focus), the readings in the order
// they were made, then the state digest.
void EncodeEvents(const FrameEvents& events, EventCodecState& state, std::vector<uint8_t>& out);

// Reads events up to the end of the bytes into events. With readingsOnly (start-up) only clock
// and joystick events are allowed. False with a description of the fault (for "frame N ...").
bool DecodeEvents(ByteReader bytes, bool readingsOnly, EventCodecState& state, FrameEvents& events,
                  std::string& fault);
