// A position the game's thread publishes and the mixing thread reads, without a lock: each
// coordinate is a relaxed atomic, so a pass may see coordinates of two publishes, never a torn
// float.
#pragma once

#include "common/vec3.h"

#include <atomic>

struct HeardPosition {
    std::atomic<float> x{0.0f};
    std::atomic<float> y{0.0f};
    std::atomic<float> z{0.0f};
};
static_assert(std::atomic<float>::is_always_lock_free, "the audio thread must never wait");

inline void PublishPosition(HeardPosition& into, const Vec3& from) {
    into.x.store(from.x, std::memory_order_relaxed);
    into.y.store(from.y, std::memory_order_relaxed);
    into.z.store(from.z, std::memory_order_relaxed);
}

inline Vec3 HeardAt(const HeardPosition& position) {
    return {position.x.load(std::memory_order_relaxed), position.y.load(std::memory_order_relaxed),
            position.z.load(std::memory_order_relaxed)};
}
