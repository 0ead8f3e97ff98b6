// The authoring mode's turn between two frames allocates nothing while no file changes and no key
// asks for anything: it only looks for changes and for the end of the loop.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "../support/allocation_counter.h"
#include "app/authoring_session.h"
#include "render/renderer.h"

namespace glowmere::alloc_test {
namespace {

TEST(AuthoringAllocation, AQuietTurnAllocatesNothing) {
  std::vector<int16_t> music;
  const std::optional<SceneLoop> loops[] = {std::nullopt, SceneLoop{0.0f, 100.0f, &music}};
  for (const std::optional<SceneLoop>& loop : loops) {
    AuthoringSession session(music, loop, keepSceneStart());
    session.start();  // watches the working folder, the test scene's
    Renderer renderer;  // a quiet turn draws nothing and makes nothing
    SteppedFrames shown;
    bool moved = false;
    ASSERT_GE(session.direct(renderer, 0.0f, shown, moved), 0);
    AllocationCounter counter;
    for (int turn = 1; turn <= 20; ++turn) {
      ASSERT_GE(session.direct(renderer, 0.1f * static_cast<float>(turn), shown, moved), 0);
    }
    EXPECT_FALSE(moved);
    EXPECT_EQ(counter.count(), 0u);
    if (counter.count() != 0) counter.printStacks();
  }
}

}  // namespace
}  // namespace glowmere::alloc_test
