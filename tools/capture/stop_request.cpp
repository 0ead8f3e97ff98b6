#include "stop_request.h"

#include <csignal>

namespace glowmere::capture {

namespace {

volatile std::sig_atomic_t received = 0;

void onStopSignal(int signal) { received = signal; }

}  // namespace

void watchStopSignals() {
  struct sigaction action {};
  action.sa_handler = onStopSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: a blocked write returns at once
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
  std::signal(SIGPIPE, SIG_IGN);
}

int stopSignal() { return received; }

}  // namespace glowmere::capture
