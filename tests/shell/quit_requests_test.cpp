// The close button and the quit signals: the flags the loops read, the
// orderly exit a signal leads to, and the grace and second-signal ends for
// when that exit does not come. Each signal case runs in a child process
// (a death test), since the watcher stays for the process's life.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "game/shell/quit_requests.h"

namespace {

constexpr int orderly_status = 7;
constexpr int library_handler_status = 9;

// Stands in for the program's exit; a child that reaches the end of its case
// without any exit returns 0, which no case expects.
void orderly_exit() { std::_Exit(orderly_status); }

// Stands in for the library's own handler, which shuts the library down
// inside the handler.
void library_handler(int) { _exit(library_handler_status); }

void wait_ms(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// Sends `sig` to the process, as kill(1) and a desktop's logout do.
void send(int sig) { kill(getpid(), sig); }

// Waits for the watcher to note a signal: up to two thirds of the grace, as
// a machine loaded by other builds can keep the watcher waiting a while.
bool noted(int sig) {
  for (int i = 0; i < quit_signal_grace_ms / 3 && quit_signal_received() != sig; i++) wait_ms(2);
  return quit_signal_received() == sig;
}

class QuitSignals : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST(CloseButton, EachClickIsTakenOnceAndClicksBeforeATakeCountAsOne) {
  EXPECT_FALSE(take_close_request());
  note_close_button();
  EXPECT_TRUE(take_close_request());
  EXPECT_FALSE(take_close_request());
  note_close_button();
  note_close_button();
  EXPECT_TRUE(take_close_request());
  EXPECT_FALSE(take_close_request());
}

TEST(CloseButton, AClickIsNoQuitSignal) {
  note_close_button();
  answer_quit_signal();  // would end this process if the click counted as a signal
  EXPECT_EQ(quit_signal_received(), 0);
  EXPECT_TRUE(take_close_request());
}

TEST_P(QuitSignals, ASignalIsOnlyNotedUntilTheLoopAnswersWithTheOrderlyExit) {
  int sig = GetParam();
  EXPECT_EXIT(
      {
        install_quit_requests(orderly_exit);
        send(sig);
        if (!noted(sig)) std::_Exit(2);
        answer_quit_signal();
        std::_Exit(0);
      },
      ::testing::ExitedWithCode(orderly_status), std::string("got SIG") + sigabbrev_np(sig) + " from process [0-9]+; ending");
}

TEST_P(QuitSignals, TheLibrarysOwnHandlerInstalledLaterNeverRuns) {
  int sig = GetParam();
  EXPECT_EXIT(
      {
        install_quit_requests(orderly_exit);
        signal(sig, library_handler);  // as install_allegro does
        send(sig);
        if (!noted(sig)) std::_Exit(2);
        answer_quit_signal();
        std::_Exit(0);
      },
      ::testing::ExitedWithCode(orderly_status), "");
}

TEST_P(QuitSignals, TheGraceEndsAProcessWhoseLoopNeverAnswers) {
  int sig = GetParam();
  EXPECT_EXIT(
      {
        install_quit_requests(orderly_exit);
        send(sig);
        wait_ms(quit_signal_grace_ms + 3000);  // a stuck exit: the watcher ends it before this
        std::_Exit(0);
      },
      ::testing::ExitedWithCode(128 + sig), "orderly exit did not finish");
}

INSTANTIATE_TEST_SUITE_P(TermIntHup, QuitSignals, ::testing::Values(SIGTERM, SIGINT, SIGHUP));

TEST(QuitSignalsAgain, ASecondSignalEndsTheProcessAtOnce) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        install_quit_requests(orderly_exit);
        send(SIGTERM);
        if (!noted(SIGTERM)) std::_Exit(2);
        send(SIGHUP);  // the grace would end it with 128 + SIGTERM, and only later
        wait_ms(quit_signal_grace_ms + 3000);
        std::_Exit(0);
      },
      ::testing::ExitedWithCode(128 + SIGHUP), "");
}

TEST(QuitSignalsAgain, TheGraceIsWaitedBeforeEnding) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The child ends with 3 when the watcher spared it for half the grace.
  EXPECT_EXIT(
      {
        install_quit_requests(orderly_exit);
        send(SIGTERM);
        wait_ms(quit_signal_grace_ms / 2);
        std::_Exit(3);
      },
      ::testing::ExitedWithCode(3), "");
}

TEST(QuitSignalsAgain, ASignalIgnoredAtStartStaysIgnored) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // As under nohup: SIGHUP is ignored before the program starts.
  EXPECT_EXIT(
      {
        signal(SIGHUP, SIG_IGN);
        install_quit_requests(orderly_exit);
        signal(SIGHUP, library_handler);  // the library's handler over it
        send(SIGHUP);
        wait_ms(50);
        if (quit_signal_received() != 0) std::_Exit(2);
        send(SIGTERM);
        if (!noted(SIGTERM)) std::_Exit(4);
        answer_quit_signal();
        std::_Exit(0);
      },
      ::testing::ExitedWithCode(orderly_status), "");
}

TEST(QuitSignalsAgain, AProgramStartedFromOursGetsThemUnblocked) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The child ends with the number of quit signals still blocked in a
  // process forked after the set-up, as xmessage is.
  EXPECT_EXIT(
      {
        install_quit_requests(orderly_exit);
        pid_t child = fork();
        if (child == 0) {
          sigset_t now;
          pthread_sigmask(SIG_BLOCK, nullptr, &now);
          _exit(sigismember(&now, SIGTERM) + sigismember(&now, SIGINT) + sigismember(&now, SIGHUP));
        }
        int status = 0;
        waitpid(child, &status, 0);
        std::_Exit(WIFEXITED(status) ? 10 + WEXITSTATUS(status) : 2);
      },
      ::testing::ExitedWithCode(10), "");
}

}  // namespace
