/*
 * Keeps a ring of caller-owned blocks for each wave output, while the backend chosen at open does
 * the playing. A block is prepared, written to the back of the ring, then popped from the front
 * and passed to the done callback, either singly as it finishes or in bulk on a reset. The
 * output's mutex guards the ring and the block flags, and is released before a callback so that
 * the callback can write again.
 */
#include "platform/wave_out.h"

#include "platform/audio_device.h"
#include "platform/backend_slot.h"
#include "platform/wave_out_backend.h"
#include "platform/wave_out_internal.h"

#include <mutex>

namespace {

BackendSlot<WaveOutBackend> g_backend{kWaveOutDeviceBackend};

void MarkHandedBack(WaveBlock* block) {
    block->flags = (block->flags & ~kWaveBlockQueued) | kWaveBlockDone;
}

} // namespace

// Does not check for an empty queue, so the caller must have seen count above 0 under the same
// lock. The head wraps: from slot 63 it moves to slot 0.
WaveBlock* WaveOutPopFront(WaveOut& out) {
    WaveBlock* block = out.queue[out.head];
    out.head = (out.head + 1) % static_cast<int>(kWaveOutMaxQueued);
    --out.count;
    MarkHandedBack(block);
    return block;
}

const WaveOutBackend* SetWaveOutBackend(const WaveOutBackend* backend) {
    return g_backend.Set(backend);
}

uint32_t WaveOutOpen(WaveOut** out, WaveBlockDone done, void* user) {
    if (out == nullptr) {
        return kWaveOutErrorInvalid;
    }
    *out = nullptr;
    if (done == nullptr) {
        return kWaveOutErrorInvalid;
    }
    auto* wave = new WaveOut;
    wave->done = done;
    wave->user = user;
    // Kept per output so that reset and close reach the same backend that accepted the open.
    wave->backend = &g_backend.Current();
    if (!wave->backend->open(wave)) {
        delete wave;
        return kWaveOutErrorNoDevice;
    }
    *out = wave;
    return kWaveOutNoError;
}

uint32_t WaveOutPrepare(WaveOut* out, WaveBlock* block) {
    if (out == nullptr || block == nullptr || block->data == nullptr) {
        return kWaveOutErrorInvalid;
    }
    // A frame is 4 bytes, so 4408 bytes pass (1102 frames) while 4410 are refused.
    if (block->length == 0 || block->length % kWaveOutBytesPerFrame != 0) {
        return kWaveOutErrorBadLength;
    }
    std::lock_guard<std::mutex> lock(out->mutex);
    // The assignment below replaces all the flags, which would lose the queued mark of a block
    // still in the ring.
    if ((block->flags & kWaveBlockQueued) != 0) {
        return kWaveOutErrorStillQueued;
    }
    block->flags = kWaveBlockPrepared | kWaveBlockDone;
    return kWaveOutNoError;
}

uint32_t WaveOutUnprepare(WaveOut* out, WaveBlock* block) {
    if (out == nullptr || block == nullptr) {
        return kWaveOutErrorInvalid;
    }
    std::lock_guard<std::mutex> lock(out->mutex);
    if ((block->flags & kWaveBlockQueued) != 0) {
        return kWaveOutErrorStillQueued;
    }
    block->flags &= ~kWaveBlockPrepared;
    return kWaveOutNoError;
}

uint32_t WaveOutWrite(WaveOut* out, WaveBlock* block) {
    if (out == nullptr || block == nullptr || block->data == nullptr) {
        return kWaveOutErrorInvalid;
    }
    std::lock_guard<std::mutex> lock(out->mutex);
    if ((block->flags & kWaveBlockPrepared) == 0) {
        return kWaveOutErrorUnprepared;
    }
    if ((block->flags & kWaveBlockQueued) != 0) {
        return kWaveOutErrorStillQueued;
    }
    if (out->count == static_cast<int>(kWaveOutMaxQueued)) {
        return kWaveOutErrorQueueFull;
    }
    block->flags = (block->flags & ~kWaveBlockDone) | kWaveBlockQueued;
    // The slot just past the last queued block: with head 62 and 3 queued, (62 + 3) % 64 gives
    // slot 1.
    out->queue[WaveOutSlot(*out, out->count)] = block;
    ++out->count;
    return kWaveOutNoError;
}

uint32_t WaveOutReset(WaveOut* out) {
    if (out == nullptr) {
        return kWaveOutErrorInvalid;
    }
    // Sized for a full ring, so the blocks can be collected under the lock and handed back after
    // it.
    WaveBlock* handedBack[kWaveOutMaxQueued];
    int count = 0;
    // Holding the device keeps the audio thread out for the whole reset, so no block can be
    // handed back twice and no mix is running when this returns.
    AudioDeviceLock();
    {
        std::lock_guard<std::mutex> lock(out->mutex);
        while (out->count > 0) {
            handedBack[count++] = WaveOutPopFront(*out);
        }
        out->head = 0;
        out->backend->reset(out);
    }
    // The mutex is free by now, since a callback that calls WaveOutWrite locks it again; the
    // device is still held.
    for (int i = 0; i < count; ++i) {
        out->done(out->user, handedBack[i]);
    }
    AudioDeviceUnlock();
    return kWaveOutNoError;
}

uint32_t WaveOutClose(WaveOut* out) {
    if (out == nullptr) {
        return kWaveOutErrorInvalid;
    }
    WaveOutReset(out);
    out->backend->close(out);
    delete out;
    return kWaveOutNoError;
}

WaveBlock* WaveOutFinishFront(WaveOut* out) {
    if (out == nullptr) {
        return nullptr;
    }
    WaveBlock* block = nullptr;
    {
        // The lock ends with this scope, before the callback runs.
        std::lock_guard<std::mutex> lock(out->mutex);
        if (out->count == 0) {
            return nullptr;
        }
        block = WaveOutPopFront(*out);
    }
    out->done(out->user, block);
    return block;
}

size_t WaveOutQueuedCount(WaveOut* out) {
    if (out == nullptr) {
        return 0;
    }
    std::lock_guard<std::mutex> lock(out->mutex);
    return static_cast<size_t>(out->count);
}
