// A rebuilt World draws on the views of the World it replaces: its first frames must be the
// frames a World built from nothing draws, whatever the old views held.
#include <gtest/gtest.h>

#include "app/scene_seek.h"
#include "frame_test_support.h"
#include "gpu/frame_readback.h"
#include "gpu/render_target.h"
#include "render/render_frame.h"
#include "world/world.h"

namespace glowmere::frametest {
namespace {

constexpr float frameDelta = 1.0f / 30.0f;
constexpr float restartTime = 0.4f;

Picture renderStepped(const SteppedFrames& last) {
  Picture picture;
  renderFrame(playerRenderer(), last.delta, last.time);
  EXPECT_GE(readBackBuffer(playerRenderer().gpu, picture.rgba, picture.width, picture.height), 0);
  return picture;
}

// The first frame at the restart time and the one three frames on.
struct Restarted {
  Picture first;
  Picture later;
};

Restarted restart(const SceneStart& start) {
  SteppedFrames last;
  EXPECT_GE(restartSceneAt(playerRenderer().sceneTarget(), start, restartTime, {}, last), 0);
  Restarted pictures;
  pictures.first = renderStepped(last);
  SteppedFrames next;
  for (int frame = 0; frame < 3; ++frame) next = advanceFrame(frameDelta);
  pictures.later = renderStepped(next);
  return pictures;
}

// Every kind of view (the main view, a spot light, a point light, the water's mirror, a probe)
// has been drawn into for a second before the rebuild, at other times and places than the
// restarted scene's.
TEST(FrameRebuild, AWorldBuiltOnTheOldViewsDrawsWhatANewWorldDraws) {
  ScenePlayer player("every_kind", {});
  ASSERT_TRUE(player.started());
  const SceneStart start = keepSceneStart();
  player.play(30, frameDelta);
  const RenderTarget* mainTarget = theWorld->mainView->sceneTargets[0];
  const std::size_t viewCount = theWorld->spotViews.size() + theWorld->pointLightViews.size() +
                                theWorld->waterViews.size() + theWorld->environmentViews.size();
  ASSERT_EQ(viewCount, 4u) << "the fixture has one view of each kind";

  const Restarted onOldViews = restart(start);
  EXPECT_EQ(theWorld->mainView->sceneTargets[0], mainTarget) << "the main view was taken over";

  destroyWorld(theWorld);
  const Restarted fromNothing = restart(start);

  onOldViews.first.keep("rebuild_on_old_views");
  fromNothing.first.keep("rebuild_from_nothing");
  EXPECT_GT(fromNothing.first.mean(), 5.0) << "the scene shows something";
  EXPECT_EQ(largestDifference(onOldViews.first, fromNothing.first), 0);
  EXPECT_EQ(largestDifference(onOldViews.later, fromNothing.later), 0);
}

}  // namespace
}  // namespace glowmere::frametest
