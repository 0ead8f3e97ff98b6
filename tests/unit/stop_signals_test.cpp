// SIGINT and SIGTERM end a program that watches them at any time: through its loop and clean-up,
// at once while it waits under a box, after the grace when it cannot get back to its loop; a signal
// ignored at the start stays ignored. Each case runs stop_signals_probe in a process of its own.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

extern char** environ;

namespace glowmere {
namespace {

using namespace std::chrono_literals;

class Probe {
 public:
  explicit Probe(const char* mode) {
    int pipeEnds[2];
    if (pipe2(pipeEnds, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    // The probe starts with the signal actions and mask a shell gives a program in the foreground.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none, stops;
    sigemptyset(&none);
    sigemptyset(&stops);
    sigaddset(&stops, SIGINT);
    sigaddset(&stops, SIGTERM);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &stops);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    char* argv[] = {const_cast<char*>(STOP_SIGNALS_PROBE), const_cast<char*>(mode), nullptr};
    if (posix_spawn(&pid_, STOP_SIGNALS_PROBE, &actions, &attributes, argv, environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    close(pipeEnds[1]);
    output_ = pipeEnds[0];
  }
  ~Probe() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (output_ >= 0) close(output_);
  }

  // Reads what the probe says until `line` has come, for at most `limit`.
  bool said(const std::string& line, std::chrono::milliseconds limit = 20s) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (text_.find(line) == std::string::npos) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) return false;
      pollfd wait{output_, POLLIN, 0};
      if (poll(&wait, 1, static_cast<int>(left.count())) <= 0) return false;
      char buffer[256];
      const ssize_t read = ::read(output_, buffer, sizeof buffer);
      if (read <= 0) return false;
      text_.append(buffer, static_cast<size_t>(read));
    }
    return true;
  }

  void send(int signal) const { kill(pid_, signal); }

  // The wait status once the probe has ended, within `limit`; -1 when it still runs.
  int ended(std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    int status = 0;
    while (std::chrono::steady_clock::now() < deadline) {
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        return status;
      }
      std::this_thread::sleep_for(5ms);
    }
    return -1;
  }

  bool started() const { return pid_ > 0; }
  const std::string& text() const { return text_; }

 private:
  pid_t pid_ = -1;
  int output_ = -1;
  std::string text_;
};

bool endedBy(int status, int signal) { return status != -1 && WIFSIGNALED(status) && WTERMSIG(status) == signal; }

TEST(StopSignals, EndTheLoopThenTheProcessByThatSignal) {
  for (const int signal : {SIGINT, SIGTERM}) {
    SCOPED_TRACE(strsignal(signal));
    Probe probe("loop");
    ASSERT_TRUE(probe.started());
    ASSERT_TRUE(probe.said("ready\n"));
    probe.send(signal);
    EXPECT_TRUE(probe.said("quit " + std::to_string(128 + signal) + "\ncleaned up\n")) << probe.text();
    const int status = probe.ended(10s);
    EXPECT_TRUE(endedBy(status, signal)) << "status " << status;
  }
}

TEST(StopSignals, EndAWaitForAPersonAtOnce) {
  Probe probe("box");
  ASSERT_TRUE(probe.started());
  ASSERT_TRUE(probe.said("ready\n"));
  const auto sent = std::chrono::steady_clock::now();
  probe.send(SIGTERM);
  const int status = probe.ended(10s);
  EXPECT_TRUE(endedBy(status, SIGTERM)) << "status " << status;
  EXPECT_LT(std::chrono::steady_clock::now() - sent, 10s);
}

TEST(StopSignals, EndAProgramThatDoesNotGetBackToItsLoopAfterTheGrace) {
  Probe probe("stuck");
  ASSERT_TRUE(probe.started());
  ASSERT_TRUE(probe.said("ready\n"));
  probe.send(SIGINT);
  const int status = probe.ended(10s);
  EXPECT_TRUE(endedBy(status, SIGINT)) << "status " << status;
}

TEST(StopSignals, LeaveASignalIgnoredAtTheStartIgnored) {
  Probe probe("ignored");
  ASSERT_TRUE(probe.started());
  ASSERT_TRUE(probe.said("ready\n"));
  probe.send(SIGINT);
  EXPECT_EQ(probe.ended(500ms), -1) << "an ignored SIGINT ended the program";
  EXPECT_EQ(probe.text().find("quit"), std::string::npos) << probe.text();
  probe.send(SIGTERM);
  EXPECT_TRUE(probe.said("quit 143\n")) << probe.text();
  EXPECT_TRUE(endedBy(probe.ended(10s), SIGTERM));
}

}  // namespace
}  // namespace glowmere
