// Starts an Xvfb of a chosen screen size for one test process, and stops it again. For tests
// whose screen must differ from the shared one (a letterboxed game). The server picks its own
// display number (-displayfd), so suites starting servers at the same moment never share one.
#pragma once

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <poll.h>
#include <string>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

class OwnXServer {
  public:
    // screen as Xvfb takes it, e.g. "1280x720x24". display() is empty when none started.
    explicit OwnXServer(const std::string& screen) {
        int number[2];
        if (pipe(number) != 0) {
            return;
        }
        pid_ = fork();
        if (pid_ == 0) {
            close(number[0]);
            // Quiet when it can be; a server that still talks on stderr does no harm.
            const bool quiet = std::freopen("/dev/null", "w", stderr) != nullptr;
            static_cast<void>(quiet);
            const std::string fd = std::to_string(number[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(),
                   "-nolisten", "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(number[1]);
        if (pid_ > 0) {
            display_ = ReadDisplayNumber(number[0]);
        }
        close(number[0]);
    }
    ~OwnXServer() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    OwnXServer(const OwnXServer&) = delete;
    OwnXServer& operator=(const OwnXServer&) = delete;

    const std::string& display() const { return display_; }

  private:
    // The server writes its number and a newline once it accepts clients; a server that fails
    // closes the pipe without a word. Waits at most 10 s.
    static std::string ReadDisplayNumber(int fd) {
        std::string digits;
        for (int waited = 0; waited < 100;) {
            pollfd ready{fd, POLLIN, 0};
            const int polled = poll(&ready, 1, 100);
            if (polled < 0 && errno == EINTR) {
                continue;
            }
            if (polled == 0) {
                ++waited;
                continue;
            }
            char c = 0;
            if (polled < 0 || read(fd, &c, 1) != 1) {
                return "";
            }
            if (c == '\n') {
                return digits.empty() ? "" : ":" + digits;
            }
            digits += c;
        }
        return "";
    }

    pid_t pid_ = -1;
    std::string display_;
};
