// A program that watches the stop signals as the player does, for stop_signals_test: it says
// "ready" once watching, then, by its argument:
//   loop     runs a message loop; a quit ends it, says "quit <code>" and "cleaned up", then ends
//            by the stop signal
//   box      waits as under a message box, for 30 s
//   stuck    waits 30 s without looking at messages (a long start-up step)
//   ignored  as loop, but started with SIGINT ignored
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "platform/os/stop_signals.h"
#include "platform/os/window.h"

using namespace glowmere;
using namespace std::chrono_literals;

namespace {

void say(const char* text) {
  std::fputs(text, stdout);
  std::fflush(stdout);
}

int runLoop() {
  // A thread made after the watch, as the player's update thread is: the signals do not reach it.
  std::thread worker([] { std::this_thread::sleep_for(30s); });
  worker.detach();
  say("ready\n");
  const auto deadline = std::chrono::steady_clock::now() + 30s;
  os::Message message;
  while (std::chrono::steady_clock::now() < deadline) {
    if (os::peekMessage(message) && message.type == os::MessageType::Quit) {
      say(("quit " + std::to_string(message.wParam) + "\n").c_str());
      say("cleaned up\n");
      os::endByStopSignal();
      return 0;
    }
    std::this_thread::sleep_for(1ms);
  }
  return 4;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "ignored") signal(SIGINT, SIG_IGN);
  os::watchStopSignals(mode == "stuck" ? 300ms : 20s);
  if (mode == "loop" || mode == "ignored") return runLoop();
  if (mode == "box") {
    const os::StopEndsAtOnce waitForAnswer;
    say("ready\n");
    std::this_thread::sleep_for(30s);
    return 5;
  }
  if (mode == "stuck") {
    say("ready\n");
    std::this_thread::sleep_for(30s);
    return 6;
  }
  return 3;
}
