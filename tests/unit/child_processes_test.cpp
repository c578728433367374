// What a process forked by the game starts as, and which of them a quit ends: real forks.
#include "platform/child_processes.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <sys/wait.h>
#include <unistd.h>

namespace {

int g_exitReport = -1;

// The game's own clean-up, as a child would inherit it: it says it ran.
void ReportExit() {
    if (g_exitReport >= 0) {
        const char ran = 'x';
        if (write(g_exitReport, &ran, 1) != 1) {
            std::abort();
        }
    }
}

class ChildProcessesTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        WatchChildProcesses();
        std::atexit(ReportExit);
    }
    void TearDown() override { SetBoxShowing(false); }

    // A child that sleeps until it is ended.
    static pid_t ForkSleeper() {
        const pid_t pid = fork();
        if (pid == 0) {
            for (;;) {
                pause();
            }
        }
        return pid;
    }

    // Waits up to two seconds for the child to end; its status, or -1 while it runs. A signal
    // sent is delivered before kill returns, so half a second shows one that was not sent.
    static int WaitBriefly(pid_t pid, int tenMillisecondSteps = 200) {
        for (int i = 0; i < tenMillisecondSteps; ++i) {
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) == pid) {
                return status;
            }
            usleep(10000);
        }
        return -1;
    }
};

TEST_F(ChildProcessesTest, AQuitEndsTheHelpersOfBoxesAndNoOtherChild) {
    const pid_t other = ForkSleeper();
    ASSERT_GT(other, 0);
    SetBoxShowing(true);
    const pid_t helper = ForkSleeper();
    SetBoxShowing(false);
    ASSERT_GT(helper, 0);
    // The helper hands over its pidfd as it starts; a quit keeps ending helpers until the
    // process ends, so one that was not handed over yet is ended by a later round.
    int status = -1;
    for (int round = 0; round < 20 && status == -1; ++round) {
        EndBoxHelpers();
        status = WaitBriefly(helper, 10);
    }
    ASSERT_NE(status, -1) << "the box's helper still runs";
    EXPECT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGKILL);
    EndBoxHelpers();
    EXPECT_EQ(WaitBriefly(other, 50), -1) << "a child that shows no box was ended";
    kill(other, SIGKILL);
    waitpid(other, nullptr, 0);
    EndBoxHelpers(); // the helper's pid may be reused by now: nothing is hit
}

TEST_F(ChildProcessesTest, AChildLeavesWithItsStatusAndWithoutTheGamesCleanUp) {
    int report[2];
    ASSERT_EQ(pipe(report), 0);
    g_exitReport = report[1];
    const pid_t child = fork();
    if (child == 0) {
        std::exit(7);
    }
    ASSERT_GT(child, 0);
    close(report[1]);
    g_exitReport = -1;
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 7);
    char ran = 0;
    EXPECT_EQ(read(report[0], &ran, 1), 0) << "the child ran the game's at-exit handler";
    close(report[0]);
}

TEST_F(ChildProcessesTest, AChildStartsWithNoSignalBlockedAndTheQuitSignalsAtTheirDefault) {
    sigset_t quit;
    sigemptyset(&quit);
    sigaddset(&quit, SIGTERM);
    sigaddset(&quit, SIGHUP);
    sigset_t before;
    ASSERT_EQ(pthread_sigmask(SIG_BLOCK, &quit, &before), 0);
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    struct sigaction previous {};
    sigaction(SIGINT, &ignore, &previous);
    const pid_t child = fork();
    if (child == 0) {
        sigset_t blocked;
        pthread_sigmask(SIG_SETMASK, nullptr, &blocked);
        struct sigaction interrupt {};
        sigaction(SIGINT, nullptr, &interrupt);
        const bool clean = !sigismember(&blocked, SIGTERM) && !sigismember(&blocked, SIGHUP) &&
                           interrupt.sa_handler == SIG_DFL;
        _exit(clean ? 0 : 1);
    }
    sigaction(SIGINT, &previous, nullptr);
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    ASSERT_GT(child, 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the child kept the game's blocked or ignored signals";
}

} // namespace
