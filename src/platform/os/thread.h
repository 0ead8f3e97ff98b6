#pragma once

#include <thread>

namespace glowmere::os {

// A thread that runs one routine at once when started and is waited for with join.
class Thread {
 public:
  using Routine = unsigned (*)(void* parameter);

  bool start(Routine routine, void* parameter);
  bool started() const { return thread_.joinable(); }
  // Waits without time-out until the routine has returned; afterwards the thread is not started.
  void join();

 private:
  std::thread thread_;
};

}  // namespace glowmere::os
