#include "platform/quit_signals.h"

#include "platform/child_processes.h"

#include <atomic>
#include <csignal>
#include <mutex>
#include <pthread.h>
#include <thread>
#include <unistd.h>

namespace {

std::atomic<bool> g_arrived{false};
std::atomic<bool> g_taken{false};

sigset_t QuitSignals() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGHUP);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGQUIT);
    return set;
}

// The wait of the game's message pump, which nothing but an event of its own ends.
std::mutex g_wakeMutex;
void (*g_wake)() = nullptr;

void WakeMessagePump() {
    std::lock_guard<std::mutex> lock(g_wakeMutex);
    if (g_wake != nullptr) {
        g_wake();
    }
}

void WatchQuitSignals(sigset_t signals) {
    int caught = 0;
    while (sigwait(&signals, &caught) != 0) {
    }
    g_arrived = true;
    WakeMessagePump();
    // A box may be on its way up at this moment; keep closing boxes until the process ends.
    for (;;) {
        EndBoxHelpers();
        usleep(100000);
    }
}

} // namespace

void StartQuitSignalWatch() {
    std::signal(SIGPIPE, SIG_IGN);
    const sigset_t signals = QuitSignals();
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    std::thread(WatchQuitSignals, signals).detach();
}

bool QuitSignalArrived() {
    return g_arrived.load();
}

bool TakeQuitSignal() {
    return g_arrived.load() && !g_taken.exchange(true);
}

void SetQuitSignalWake(void (*wake)()) {
    std::lock_guard<std::mutex> lock(g_wakeMutex);
    g_wake = wake;
    if (wake != nullptr && g_arrived.load()) {
        wake();
    }
}
