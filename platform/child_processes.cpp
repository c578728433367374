#include "platform/child_processes.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <poll.h>
#include <pthread.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <vector>

namespace {

// The helpers' pidfds arrive on this socket pair: a child writes to the first end, the game
// reads from the second.
int g_pidfdSocket[2] = {-1, -1};
std::atomic<bool> g_boxShowing{false};

std::mutex g_helpersMutex;

// Never destroyed: the quit signal's thread may still end helpers while the process exits.
std::vector<int>& Helpers() {
    static auto* helpers = new std::vector<int>;
    return *helpers;
}

int OpenPidfd(pid_t pid) {
    return static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
}

// What one pidfd travels in: a byte of data and room for the descriptor beside it.
// It lives on the stack of the side that sends or receives, so the child allocates nothing.
struct PidfdMessage {
    char byte = 0;
    iovec data{};
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))] = {};
};

// A message whose data and control point into the buffers, which must outlive it.
msghdr MessageOver(PidfdMessage& buffers) {
    buffers.data = {&buffers.byte, 1};
    msghdr message{};
    message.msg_iov = &buffers.data;
    message.msg_iovlen = 1;
    message.msg_control = buffers.control;
    message.msg_controllen = sizeof buffers.control;
    return message;
}

// In the child, after the fork: only async-signal-safe calls.
void HandOwnPidfd() {
    const int pidfd = OpenPidfd(getpid());
    if (pidfd < 0) {
        return;
    }
    PidfdMessage buffers;
    msghdr message = MessageOver(buffers);
    cmsghdr* header = CMSG_FIRSTHDR(&message);
    header->cmsg_level = SOL_SOCKET;
    header->cmsg_type = SCM_RIGHTS;
    header->cmsg_len = CMSG_LEN(sizeof(int));
    std::memcpy(CMSG_DATA(header), &pidfd, sizeof pidfd);
    while (sendmsg(g_pidfdSocket[0], &message, MSG_DONTWAIT | MSG_NOSIGNAL) < 0 && errno == EINTR) {
    }
    close(pidfd);
}

// Whatever status the child exits with, it exits at once: the handlers and destructors it
// inherited belong to the game's process.
void ExitWithoutCleanUp(int status, void*) {
    _exit(status);
}

void InForkedChild() {
    // The game takes its quit signals on a thread of its own and ignores SIGPIPE; the child
    // has neither that thread nor that wish, and SDL's own SIGINT and SIGTERM handlers would
    // keep a box helper up when asked to end.
    for (const int signal : {SIGHUP, SIGINT, SIGTERM, SIGQUIT, SIGPIPE}) {
        struct sigaction standard {};
        standard.sa_handler = SIG_DFL;
        sigaction(signal, &standard, nullptr);
    }
    sigset_t none;
    sigemptyset(&none);
    pthread_sigmask(SIG_SETMASK, &none, nullptr);
    // Registered last, so it runs first.
    on_exit(ExitWithoutCleanUp, nullptr);
    if (g_boxShowing.load()) {
        HandOwnPidfd();
    }
}

bool HasEnded(int pidfd) {
    pollfd ended{pidfd, POLLIN, 0};
    return poll(&ended, 1, 0) != 0;
}

// Helpers lock held. Takes the pidfds that have arrived and lets go of those whose process
// has ended.
void CollectHelpers() {
    for (;;) {
        PidfdMessage buffers;
        msghdr message = MessageOver(buffers);
        if (recvmsg(g_pidfdSocket[1], &message, MSG_DONTWAIT | MSG_CMSG_CLOEXEC) < 0) {
            if (errno == EINTR) {
                continue;
            }
            break;
        }
        const cmsghdr* header = CMSG_FIRSTHDR(&message);
        if (header != nullptr && header->cmsg_level == SOL_SOCKET &&
            header->cmsg_type == SCM_RIGHTS) {
            int pidfd = -1;
            std::memcpy(&pidfd, CMSG_DATA(header), sizeof pidfd);
            Helpers().push_back(pidfd);
        }
    }
    std::vector<int> running;
    for (const int pidfd : Helpers()) {
        if (HasEnded(pidfd)) {
            close(pidfd);
        } else {
            running.push_back(pidfd);
        }
    }
    Helpers().swap(running);
}

// In the game, after a fork: the helpers of earlier boxes are let go of as they end, so their
// pidfds never pile up over a long session.
void AfterFork() {
    std::lock_guard<std::mutex> lock(g_helpersMutex);
    CollectHelpers();
}

} // namespace

void WatchChildProcesses() {
    static bool installed = false;
    if (installed) {
        return;
    }
    installed = true;
    if (socketpair(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0, g_pidfdSocket) != 0) {
        g_pidfdSocket[0] = g_pidfdSocket[1] = -1;
    }
    pthread_atfork(nullptr, AfterFork, InForkedChild);
}

void SetBoxShowing(bool showing) {
    g_boxShowing = showing;
}

void EndBoxHelpers() {
    std::lock_guard<std::mutex> lock(g_helpersMutex);
    CollectHelpers();
    for (const int pidfd : Helpers()) {
        syscall(SYS_pidfd_send_signal, pidfd, SIGKILL, nullptr, 0);
    }
}
