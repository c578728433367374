#include "platform/swap_log.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

enum class LogState { Unread, Off, On };

LogState g_state = LogState::Unread;
FILE* g_file = nullptr;

void OpenFromEnvironment() {
    const char* path = std::getenv("SKIMFLARE_SWAP_LOG");
    g_file = (path != nullptr && path[0] != '\0') ? std::fopen(path, "w") : nullptr;
    g_state = g_file != nullptr ? LogState::On : LogState::Off;
}

} // namespace

void SwapLogRecord() {
    if (g_state == LogState::Off) {
        return;
    }
    if (g_state == LogState::Unread) {
        OpenFromEnvironment();
        if (g_state == LogState::Off) {
            return;
        }
    }
    // The wall clock, not a monotonic one: the benchmark compares the first line with the
    // moment it started the process, which a shell can read only from the wall clock.
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    std::fprintf(g_file, "%lld\n",
                 static_cast<long long>(now.tv_sec) * 1000000LL + now.tv_nsec / 1000);
    // Each line reaches the file at once, so a benchmark that kills the game loses none.
    std::fflush(g_file);
}
