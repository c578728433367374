#include "platform/timer.h"

#include "platform/backend_slot.h"
#include "platform/timer_backend.h"

#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

struct Timer {
    uint32_t id = 0;
    TimerCallback callback = nullptr;
    void* user = nullptr;
    bool periodic = false;
    Clock::duration period{};
    Clock::time_point firstDeadline{};
    std::thread thread;
    // Guards killed; the thread sleeps on wake so a kill never waits out a long delay.
    std::mutex mutex;
    std::condition_variable wake;
    bool killed = false;
};

// Live timers by id. Whoever removes an entry owns the join or detach of its thread, so that
// a kill and a one-shot timer finishing by itself can never both touch it. Never destroyed:
// a timer still alive at exit must not meet a destroyed map or a joinable std::thread.
struct Registry {
    std::mutex mutex;
    std::map<uint32_t, std::shared_ptr<Timer>> timers;
    uint32_t nextId = 1;
    int periodClaims = 0;
};

Registry& TheRegistry() {
    static Registry* registry = new Registry;
    return *registry;
}

// Sleeps until the deadline; false when the timer was killed meanwhile.
bool WaitUntil(Timer& timer, Clock::time_point deadline) {
    std::unique_lock<std::mutex> lock(timer.mutex);
    return !timer.wake.wait_until(lock, deadline, [&] { return timer.killed; });
}

bool Killed(Timer& timer) {
    std::lock_guard<std::mutex> lock(timer.mutex);
    return timer.killed;
}

// The thread holds its own share of the timer, so a kill from inside the callback cannot free
// it under the running loop.
void RunTimer(std::shared_ptr<Timer> timer) { // NOLINT(performance-unnecessary-value-param)
    Clock::time_point deadline = timer->firstDeadline;
    while (WaitUntil(*timer, deadline)) {
        timer->callback(timer->id, timer->user);
        if (!timer->periodic || Killed(*timer)) {
            break;
        }
        deadline += timer->period;
        Clock::time_point now = Clock::now();
        while (deadline + timer->period <= now) {
            deadline += timer->period;
        }
    }
    if (timer->periodic) {
        return;
    }
    // A one-shot timer retires itself unless a kill got to it first.
    Registry& registry = TheRegistry();
    std::lock_guard<std::mutex> lock(registry.mutex);
    auto found = registry.timers.find(timer->id);
    if (found != registry.timers.end() && found->second == timer) {
        registry.timers.erase(found);
        timer->thread.detach();
    }
}

uint32_t StartThreadTimer(uint32_t delayMs, uint32_t resolutionMs, TimerCallback callback,
                          void* user, bool periodic);
uint32_t KillThreadTimer(uint32_t timerId);

const TimerBackend kThreadTimers{StartThreadTimer, KillThreadTimer};
BackendSlot<TimerBackend> g_backend{kThreadTimers};

const TimerBackend& Backend() {
    return g_backend.Current();
}

} // namespace

const TimerBackend* SetTimerBackend(const TimerBackend* backend) {
    return g_backend.Set(backend);
}

uint32_t TimerSetEvent(uint32_t delayMs, uint32_t resolutionMs, TimerCallback callback, void* user,
                       bool periodic) {
    return Backend().setEvent(delayMs, resolutionMs, callback, user, periodic);
}

uint32_t TimerKillEvent(uint32_t timerId) {
    return Backend().killEvent(timerId);
}

uint32_t TimerBeginPeriod(uint32_t periodMs) {
    if (periodMs == 0) {
        return kTimerErrorNoCanDo;
    }
    Registry& registry = TheRegistry();
    std::lock_guard<std::mutex> lock(registry.mutex);
    ++registry.periodClaims;
    return kTimerNoError;
}

uint32_t TimerEndPeriod(uint32_t periodMs) {
    Registry& registry = TheRegistry();
    std::lock_guard<std::mutex> lock(registry.mutex);
    if (periodMs == 0 || registry.periodClaims == 0) {
        return kTimerErrorNoCanDo;
    }
    --registry.periodClaims;
    return kTimerNoError;
}

namespace {

uint32_t StartThreadTimer(uint32_t delayMs, uint32_t resolutionMs, TimerCallback callback,
                          void* user, bool periodic) {
    (void)resolutionMs;
    if (callback == nullptr || (periodic && delayMs == 0)) {
        return 0;
    }
    auto timer = std::make_shared<Timer>();
    timer->callback = callback;
    timer->user = user;
    timer->periodic = periodic;
    timer->period = std::chrono::milliseconds(delayMs);
    timer->firstDeadline = Clock::now() + timer->period;

    Registry& registry = TheRegistry();
    // Held until the thread handle is stored, so a callback that kills its timer at once
    // finds a complete entry.
    std::lock_guard<std::mutex> lock(registry.mutex);
    uint32_t id = registry.nextId;
    while (id == 0 || registry.timers.count(id) != 0) {
        ++id;
    }
    registry.nextId = id + 1;
    timer->id = id;
    try {
        timer->thread = std::thread(RunTimer, timer);
    } catch (const std::system_error&) {
        return 0;
    }
    registry.timers.emplace(id, timer);
    return id;
}

uint32_t KillThreadTimer(uint32_t timerId) {
    std::shared_ptr<Timer> timer;
    {
        Registry& registry = TheRegistry();
        std::lock_guard<std::mutex> lock(registry.mutex);
        auto found = registry.timers.find(timerId);
        if (found == registry.timers.end()) {
            return kTimerErrorNoCanDo;
        }
        timer = found->second;
        registry.timers.erase(found);
    }
    {
        std::lock_guard<std::mutex> lock(timer->mutex);
        timer->killed = true;
    }
    timer->wake.notify_all();
    if (timer->thread.get_id() == std::this_thread::get_id()) {
        // Inside the callback: the thread sees the flag when the callback returns and ends
        // by itself, keeping the record alive through its own reference.
        timer->thread.detach();
    } else {
        timer->thread.join();
    }
    return kTimerNoError;
}

} // namespace

void SleepMilliseconds(uint32_t ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}
