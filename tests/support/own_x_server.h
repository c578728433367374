// Starts an Xvfb of a chosen screen size on a free display number for one test process, and
// stops it again. For tests whose screen must differ from the shared one (a letterboxed game).
#pragma once

#include <csignal>
#include <cstdio>
#include <string>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

class OwnXServer {
  public:
    // screen as Xvfb takes it, e.g. "1280x720x24". display() is empty when none started.
    explicit OwnXServer(const std::string& screen) {
        for (int n = 141; n < 190 && display_.empty(); ++n) {
            const std::string lock = "/tmp/.X" + std::to_string(n) + "-lock";
            const std::string socket = "/tmp/.X11-unix/X" + std::to_string(n);
            struct stat info {};
            if (stat(lock.c_str(), &info) == 0 || stat(socket.c_str(), &info) == 0) {
                continue;
            }
            const std::string name = ":" + std::to_string(n);
            pid_ = fork();
            if (pid_ == 0) {
                // Quiet when it can be; a server that still talks on stderr does no harm.
                const bool quiet = std::freopen("/dev/null", "w", stderr) != nullptr;
                static_cast<void>(quiet);
                execlp("Xvfb", "Xvfb", name.c_str(), "-screen", "0", screen.c_str(), "-nolisten",
                       "tcp", static_cast<char*>(nullptr));
                _exit(127);
            }
            // Ours once its socket is there and it still runs (a server that lost the number
            // to another exits).
            for (int i = 0; i < 100; ++i) {
                if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
                    pid_ = -1;
                    break;
                }
                if (stat(socket.c_str(), &info) == 0) {
                    display_ = name;
                    break;
                }
                usleep(50000);
            }
        }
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
    pid_t pid_ = -1;
    std::string display_;
};
