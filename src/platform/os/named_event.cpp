/*
 * Implements the manual-reset event with a mutex-guarded flag and a condition variable, and keeps
 * named events in one process-wide registry.
 */
#include "platform/os/named_event.h"

#include <map>
#include <memory>
#include <string>

namespace glowmere::os {

void ManualResetEvent::set() {
  {
    std::lock_guard lock(mutex_);
    signalled_ = true;
  }
  // Notifying after the lock is released spares woken waiters from blocking on the mutex.
  changed_.notify_all();
}

void ManualResetEvent::reset() {
  std::lock_guard lock(mutex_);
  signalled_ = false;
}

void ManualResetEvent::wait() {
  std::unique_lock lock(mutex_);
  // The predicate returns at once when the event is already set and absorbs spurious wake-ups.
  changed_.wait(lock, [this] { return signalled_; });
}

bool ManualResetEvent::isSet() {
  std::lock_guard lock(mutex_);
  return signalled_;
}

ManualResetEvent& openNamedEvent(std::string_view name) {
  // Never destroyed: a thread may still wait on an event while statics are torn down.
  static auto* registry = new std::map<std::string, std::unique_ptr<ManualResetEvent>, std::less<>>;
  static std::mutex registryMutex;
  std::lock_guard lock(registryMutex);
  auto found = registry->find(name);
  if (found == registry->end()) {
    found = registry->emplace(std::string(name), std::make_unique<ManualResetEvent>()).first;
  }
  return *found->second;
}

}  // namespace glowmere::os
