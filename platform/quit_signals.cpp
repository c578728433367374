#include "platform/quit_signals.h"

#include <atomic>
#include <cctype>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <pthread.h>
#include <sys/types.h>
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

// The parent process id in /proc/PID/stat: the field after the command name, which is in
// parentheses and may itself hold spaces and parentheses.
pid_t ParentOf(const char* pid) {
    char path[64];
    std::snprintf(path, sizeof path, "/proc/%s/stat", pid);
    std::FILE* file = std::fopen(path, "r");
    if (file == nullptr) {
        return -1;
    }
    char line[512];
    const bool read = std::fgets(line, sizeof line, file) != nullptr;
    std::fclose(file);
    const char* end = read ? std::strrchr(line, ')') : nullptr;
    char state = 0;
    int parent = -1;
    if (end == nullptr || std::sscanf(end + 1, " %c %d", &state, &parent) != 2) {
        return -1;
    }
    return parent;
}

// The only processes the game starts are the helpers that show its boxes; ending them closes
// the box and hands control back to the game. They inherit the blocked quit signals, so they
// are killed outright.
void EndChildProcesses() {
    DIR* proc = opendir("/proc");
    if (proc == nullptr) {
        return;
    }
    const pid_t self = getpid();
    while (const dirent* entry = readdir(proc)) {
        if (std::isdigit(static_cast<unsigned char>(entry->d_name[0])) == 0) {
            continue;
        }
        if (ParentOf(entry->d_name) == self) {
            kill(static_cast<pid_t>(std::atoi(entry->d_name)), SIGKILL);
        }
    }
    closedir(proc);
}

void WatchQuitSignals(sigset_t signals) {
    int caught = 0;
    while (sigwait(&signals, &caught) != 0) {
    }
    g_arrived = true;
    // A box may be on its way up at this moment; keep closing boxes until the process ends.
    for (;;) {
        EndChildProcesses();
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
