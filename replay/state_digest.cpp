/*
 * Folds the state of a match, field by field, into one running digest and returns its value.
 * MatchStateDigest fixes the sequence and uses the helpers for vectors and the joystick. That
 * sequence, the width of each field and the size of the key table are part of what recordings are
 * checked against, so moving, adding or dropping a field makes existing recordings stop matching.
 */
#include "replay/state_digest.h"

#include "game/game.h"
#include "replay/digest.h"

#include <cstring>
#include <initializer_list>

namespace {

void DigestVec(Digest& digest, const Vec3& v) {
    DigestFloat(digest, v.x);
    DigestFloat(digest, v.y);
    DigestFloat(digest, v.z);
}

// Names each field instead of hashing the structs whole, so padding bytes and the order of members
// in memory play no part.
void DigestJoystick(Digest& digest, const JoystickState& joystick) {
    const JoystickPosition& info = joystick.info;
    for (uint32_t field : {info.size, info.flags, info.xPos, info.yPos, info.zPos, info.rPos,
                           info.uPos, info.vPos, info.buttons, info.buttonNumber, info.pov}) {
        DigestU32(digest, field);
    }
    const JoystickCaps& caps = joystick.caps;
    for (uint32_t field :
         {caps.xMin, caps.xMax, caps.yMin, caps.yMax, caps.zMin, caps.zMax, caps.rMin, caps.rMax,
          caps.uMin, caps.uMax, caps.vMin, caps.vMax, caps.numButtons, caps.numAxes}) {
        DigestU32(digest, field);
    }
    DigestU32(digest, joystick.id);
    const uint8_t flags[3] = {joystick.present, joystick.hasRUAxes, joystick.lastPollOk};
    DigestBytes(digest, flags, sizeof flags);
    for (float axis : {joystick.x, joystick.y, joystick.r, joystick.u}) {
        DigestFloat(digest, axis);
    }
    DigestU32(digest, joystick.buttons);
    DigestU32(digest, joystick.pov);
}

} // namespace

uint64_t MatchStateDigest(const Game& game, const PlayerInput& input, const UnreadKeys& unread) {
    Digest digest;
    DigestU32(digest, game.lastFrameMs);
    DigestFloat(digest, game.lastFrameTime);
    DigestFloat(digest, game.frameDelta);
    DigestVec(digest, game.eye);
    DigestVec(digest, game.lookAt);
    DigestVec(digest, game.up);
    DigestU32(digest, static_cast<uint32_t>(game.score[0]));
    DigestU32(digest, static_cast<uint32_t>(game.score[1]));
    DigestU32(digest, static_cast<uint32_t>(game.matchState));
    DigestFloat(digest, game.heading);
    DigestFloat(digest, game.opponentHeading);
    // The input is digested in the shape the first recordings were checked in: a key table of
    // 255 entries with the kick at space's and the pause at P's, so that they still check (a
    // quirk kept on purpose, docs/quirks.md).
    uint8_t keys[kKeyTableSize];
    std::memcpy(keys, unread.entries, sizeof keys);
    // Written after the copy, so the live input wins over whatever the unread table held in these
    // two entries.
    keys[kKickKeyCode] = input.kick ? 1 : 0;
    keys[kPauseKeyCode] = input.pause ? 1 : 0;
    DigestBytes(digest, keys, sizeof keys);
    // The game's own paused state, separate from the pause input put in the key table above.
    const uint8_t paused = game.paused ? 1 : 0;
    DigestBytes(digest, &paused, 1);
    DigestFloat(digest, input.steer);
    DigestFloat(digest, input.throttle);
    DigestJoystick(digest, game.joystick);
    const uint8_t focus = game.focusFrozen ? 1 : 0;
    DigestBytes(digest, &focus, 1);
    const GamepadState& pad = game.gamepad;
    const uint8_t padFlags[4] = {pad.present, pad.face, pad.start, pad.startPressed};
    DigestBytes(digest, padFlags, sizeof padFlags);
    DigestFloat(digest, pad.x);
    DigestFloat(digest, pad.y);
    // Bounded by the buffer in case no terminator is found. Only the text before the terminator
    // counts, so leftovers of a longer message do not: GO followed by a terminator and old letters
    // gives length 2 and two bytes. The length goes in first to mark where the text ends.
    const std::size_t textLength = strnlen(game.hud.text, sizeof game.hud.text);
    DigestU32(digest, static_cast<uint32_t>(textLength));
    DigestBytes(digest, game.hud.text, textLength);
    for (const Model& model : game.models) {
        DigestU32(digest, static_cast<uint32_t>(model.loaded));
        for (float element : model.transform.m) {
            DigestFloat(digest, element);
        }
        DigestVec(digest, model.motion);
    }
    // The generator's state is included so that two matches that look alike but would draw
    // different numbers next get different digests.
    DigestU32(digest, game.random.seed);
    DigestU32(digest, game.random.newest);
    for (uint32_t value : game.random.values) {
        DigestU32(digest, value);
    }
    return digest.value;
}
