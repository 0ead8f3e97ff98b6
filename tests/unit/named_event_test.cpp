#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/os/named_event.h"

namespace glowmere::os {
namespace {

TEST(NamedEvent, SameNameOpensTheSameEvent) {
  ManualResetEvent& first = openNamedEvent("test-same-name");
  ManualResetEvent& second = openNamedEvent(std::string("test-same-") + "name");
  ManualResetEvent& other = openNamedEvent("test-other-name");
  EXPECT_EQ(&first, &second);
  EXPECT_NE(&first, &other);
  EXPECT_FALSE(first.isSet()) << "a new event starts not signalled";
}

TEST(NamedEvent, StaysSetUntilReset) {
  ManualResetEvent& event = openNamedEvent("test-manual-reset");
  event.set();
  event.wait();
  event.wait();  // a manual-reset event releases every wait until it is reset
  EXPECT_TRUE(event.isSet());
  event.reset();
  EXPECT_FALSE(event.isSet());
}

TEST(NamedEvent, SetReleasesAWaitingThread) {
  ManualResetEvent& event = openNamedEvent("test-wake");
  event.reset();
  std::atomic<bool> woke{false};
  std::thread waiter([&] {
    event.wait();
    woke = true;
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_FALSE(woke) << "wait returned before the event was set";
  event.set();
  waiter.join();
  EXPECT_TRUE(woke);
  event.reset();
}

}  // namespace
}  // namespace glowmere::os
