#pragma once

#include <condition_variable>
#include <mutex>
#include <string_view>

namespace glowmere::os {

// A manual-reset event: once set it stays set, releasing every waiter, until it is reset.
class ManualResetEvent {
 public:
  void set();
  void reset();
  // Blocks without time-out until the event is set; leaves it set.
  void wait();
  bool isSet();

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool signalled_ = false;
};

// Opens the process-wide event of that name, creating it (not signalled) on first use. Every call
// with the same name returns the same event; events live until the process ends.
ManualResetEvent& openNamedEvent(std::string_view name);

}  // namespace glowmere::os
