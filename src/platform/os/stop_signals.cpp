#include "platform/os/stop_signals.h"

#include <SDL.h>
#include <pthread.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <ctime>
#include <thread>

#include <unistd.h>

namespace glowmere::os {

namespace {

constexpr int stopSignals[] = {SIGINT, SIGTERM};

std::atomic<int> arrivedSignal{0};
std::atomic<int> waitsThatEndAtOnce{0};

// Ends the process by `signal` as its own action does: the action is set back to the default and
// the signal unblocked for this thread, which then raises it.
[[noreturn]] void endBy(int signal) {
  struct sigaction action = {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, nullptr);
  sigset_t one;
  sigemptyset(&one);
  sigaddset(&one, signal);
  pthread_sigmask(SIG_UNBLOCK, &one, nullptr);
  raise(signal);
  _exit(128 + signal);  // only if the signal did not end the process
}

int waitForSignal(const sigset_t& signals) {
  int signal = 0;
  while (sigwait(&signals, &signal) != 0) {
  }
  return signal;
}

void watch(sigset_t signals, std::chrono::milliseconds grace) {
  const int signal = waitForSignal(signals);
  arrivedSignal.store(signal);
  if (waitsThatEndAtOnce.load() > 0) endBy(signal);
  // The main loop now cleans up and ends the process itself. A second signal, or the end of the
  // grace, ends it from here.
  const auto deadline = std::chrono::steady_clock::now() + grace;
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::nanoseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    const timespec wait{static_cast<time_t>(left.count() / 1'000'000'000), static_cast<long>(left.count() % 1'000'000'000)};
    if (sigtimedwait(&signals, nullptr, &wait) >= 0 || errno != EINTR) break;
  }
  endBy(signal);
}

}  // namespace

void watchStopSignals(std::chrono::milliseconds grace) {
  sigset_t signals;
  sigemptyset(&signals);
  for (const int signal : stopSignals) {
    struct sigaction current = {};
    if (sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_IGN) continue;
    sigaddset(&signals, signal);
  }
  bool any = false;
  for (const int signal : stopSignals) any = any || sigismember(&signals, signal) == 1;
  if (!any) return;
  // SDL would otherwise turn the signals into a quit event of its own, which a message box never
  // reads.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // Blocked here, in the main thread, the signals stay blocked in every thread made from now on
  // (they inherit the mask), so that only the watching thread takes them.
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  std::thread(&watch, signals, grace).detach();
}

int stopSignal() { return arrivedSignal.load(); }

void endByStopSignal() {
  if (const int signal = arrivedSignal.load(); signal != 0) endBy(signal);
}

StopEndsAtOnce::StopEndsAtOnce() {
  waitsThatEndAtOnce.fetch_add(1);
  if (const int signal = arrivedSignal.load(); signal != 0) endBy(signal);
}

StopEndsAtOnce::~StopEndsAtOnce() { waitsThatEndAtOnce.fetch_sub(1); }

}  // namespace glowmere::os
