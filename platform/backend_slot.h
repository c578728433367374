// Where a module keeps the backend its calls go to: the real one (the device, the system's
// clock) unless a test's or a played-back match's is put in. Every slot switches by one rule:
// a call goes to the backend in the slot when the call is made, and an output a backend opened
// (a wave out, a MIDI out, the speech service) stays that backend's until it is closed.
#pragma once

#include <atomic>

template <typename Backend> class BackendSlot {
  public:
    explicit constexpr BackendSlot(const Backend& real) : real_(&real) {}
    BackendSlot(const BackendSlot&) = delete;
    BackendSlot& operator=(const BackendSlot&) = delete;

    // nullptr puts the real backend back. Returns the one replaced, nullptr for the real one.
    const Backend* Set(const Backend* backend) { return chosen_.exchange(backend); }

    const Backend& Current() const {
        const Backend* chosen = chosen_.load();
        return chosen != nullptr ? *chosen : *real_;
    }

  private:
    const Backend* real_;
    // Atomic because audio and timer threads read slots the main thread may set.
    std::atomic<const Backend*> chosen_{nullptr};
};

// Puts a backend in through a module's setter for as long as it lives, then puts back the
// one it replaced: ScopedBackend fake(SetClockBackend, &kTestClock);
template <typename Backend> class ScopedBackend {
  public:
    using Setter = const Backend* (*)(const Backend*);
    ScopedBackend(Setter set, const Backend* backend) : set_(set), previous_(set(backend)) {}
    ~ScopedBackend() { set_(previous_); }
    ScopedBackend(const ScopedBackend&) = delete;
    ScopedBackend& operator=(const ScopedBackend&) = delete;

  private:
    Setter set_;
    const Backend* previous_;
};
