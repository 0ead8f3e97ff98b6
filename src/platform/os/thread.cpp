/*
 * Wraps std::thread so that starting while a routine is still joinable, or a failed thread
 * creation, gives false instead of throwing, and join does nothing when no thread runs.
 */
#include "platform/os/thread.h"

#include <system_error>

namespace glowmere::os {

bool Thread::start(Routine routine, void* parameter) {
  if (thread_.joinable()) return false;
  try {
    thread_ = std::thread([routine, parameter] { routine(parameter); });
  } catch (const std::system_error&) {
    return false;
  }
  return true;
}

void Thread::join() {
  if (thread_.joinable()) thread_.join();
}

}  // namespace glowmere::os
