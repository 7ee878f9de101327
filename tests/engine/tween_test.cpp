// Tweens: where a move is at its end and on the way (scaled and real time), snapping,
// punch-scale coming back to rest, replacing and killing, destroyed targets, and tween
// animations restarted by id.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/tween/TweenSystem.h"

namespace engine {
namespace {

constexpr double kFrame = 1.0 / 60;

// Compares each axis by itself with an absolute tolerance, so a failure names the axis that is
// off.
void expectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

class TweenTest : public ::testing::Test {
 protected:
  World w;
  GameObject& panel = w.createObject("panel");
};

// 0.5 s is 30 frames. After 29 the default ease still has (1/30) squared of the 800 units to go,
// about 0.89, which is clearly beyond the 0.1 tested; the 30th frame must arrive and run the
// callback.
TEST_F(TweenTest, MoveReachesItsTargetExactlyAtItsDuration) {
  panel.transform().setPosition(Vec3(0, -800, 0));
  bool done = false;
  tween::move(panel.transform(), Vec3(0, 0, 0), 0.5f).onComplete([&] { done = true; });
  w.frames(29);
  EXPECT_LT(panel.transform().position().y, -0.1f);
  EXPECT_FALSE(done);
  w.step(kFrame);
  expectNear(panel.transform().position(), Vec3(0, 0, 0));
  EXPECT_TRUE(done);
  EXPECT_FALSE(tween::isTweening(panel));
}

TEST_F(TweenTest, MoveUnderSlowMotionHasOnlyMadeItsShareOfProgress) {
  panel.transform().setPosition(Vec3(0, 0, 0));
  // Linear, so the share of time is also the share of the way: 0.005 s of 0.5 s is 1 %, or 1 unit
  // of 100.
  auto h = tween::move(panel.transform(), Vec3(100, 0, 0), 0.5f).setEase(Ease::Linear);
  w.setTimeScale(0.01);
  w.frames(30);  // 0.5 s of real time, 0.005 s of game time: 1 % of the way
  EXPECT_NEAR(panel.transform().position().x, 1.0f, 1e-3f);
  EXPECT_TRUE(h.active());

  // The default ease starts fast: 1 % of the time covers 1.99 % of the way.
  GameObject& other = w.createObject("other");
  // With the default ease the share covered is 1 - (1 - t) squared: for t = 0.01 that is 1 -
  // 0.9801 = 0.0199, or 1.99 units of 100.
  tween::move(other.transform(), Vec3(100, 0, 0), 0.5f);
  w.frames(30);
  EXPECT_NEAR(other.transform().position().x, 1.99f, 1e-3f);
}

// At scale 0 a scaled move would stand still; this one must cover its whole way in 30 real frames.
TEST_F(TweenTest, UnscaledMoveIgnoresTheTimeScale) {
  tween::move(panel.transform(), Vec3(0, 10, 0), 0.5f).setUnscaled();
  w.setTimeScale(0);
  w.frames(30);
  expectNear(panel.transform().position(), Vec3(0, 10, 0));
}

// Start and target both have fractions, yet each written position must be whole. That includes the
// last one: a target of 5.4 ends at 5.
TEST_F(TweenTest, SnappingWritesWholeUnitsOnTheWay) {
  panel.transform().setPosition(Vec3(0.3f, 0, 0));
  tween::move(panel.transform(), Vec3(10, 5.4f, 0), 0.5f, true).setEase(Ease::Linear);
  for (int i = 0; i < 30; ++i) {
    w.step(kFrame);
    Vec3 p = panel.transform().position();
    EXPECT_EQ(p.x, std::round(p.x));
    EXPECT_EQ(p.y, std::round(p.y));
  }
  expectNear(panel.transform().position(), Vec3(10, 5, 0));
}

// start() runs within the step, and a tween made there must not use up that same frame. The first
// advance is 1/30 of the way, 2 of 60 units, and 29 more frames complete the 30.
TEST_F(TweenTest, MoveStartedDuringAFrameFirstAdvancesInTheNextOne) {
  struct Starter : Component {
    void start() override { tween::move(transform(), Vec3(60, 0, 0), 0.5f).setEase(Ease::Linear); }
  };
  auto& o = w.createObject("starter");
  o.addComponent<Starter>();
  w.step(kFrame);  // started here, not advanced
  EXPECT_EQ(o.transform().position().x, 0.0f);
  w.step(kFrame);
  EXPECT_NEAR(o.transform().position().x, 2.0f, 1e-3f);
  w.frames(29);
  EXPECT_NEAR(o.transform().position().x, 60.0f, 1e-4f);
}

// 0.3 s is 18 frames. The loop stops after 17, with the punch still running, and the two frames
// after it cross the end. The rest scale must come back exactly, so it is compared without a
// tolerance.
TEST_F(TweenTest, PunchScaleSwingsAndReturnsToRest) {
  panel.transform().setLocalScale(Vec3(1, 1, 1));
  tween::punchScale(panel.transform(), Vec3(1.02f, 1.02f, 0), 0.3f, 1, 0.2f);
  float maxX = 1;
  for (int i = 0; i < 17; ++i) {
    w.step(kFrame);
    maxX = std::max(maxX, panel.transform().localScale().x);
  }
  EXPECT_GT(maxX, 1.2f);
  EXPECT_EQ(panel.transform().localScale().z, 1.0f);  // no punch on z
  w.frames(2);
  EXPECT_EQ(panel.transform().localScale(), Vec3(1, 1, 1));
  EXPECT_FALSE(tween::isTweening(panel));
}

// Elasticity governs only how far the swing goes below the rest scale: at 0 it does not dip under
// 1 at all, at 1 it falls below 0.5.
TEST_F(TweenTest, ElasticityWeakensTheSwingsBelowRest) {
  auto lowest = [&](float elasticity) {
    GameObject& o = w.createObject("o");
    tween::punchScale(o.transform(), Vec3(1, 0, 0), 1.0f, 6, elasticity).setEase(Ease::Linear);
    float low = 1;
    // One frame more than the 60 that make up the 1 s punch, so the return to rest is included.
    for (int i = 0; i < 61; ++i) {
      w.step(kFrame);
      low = std::min(low, o.transform().localScale().x);
    }
    EXPECT_EQ(o.transform().localScale().x, 1.0f);
    return low;
  };
  EXPECT_EQ(lowest(0), 1.0f);
  EXPECT_LT(lowest(1), 0.5f);
}

// The second punch starts while the scale is still displaced by the first. It must come back to
// the 2 from before both, not to the value it found.
TEST_F(TweenTest, PunchOnAPunchedTransformKeepsTheRestScale) {
  panel.transform().setLocalScale(Vec3(2, 2, 2));
  tween::punchScale(panel.transform(), Vec3(0.5f, 0.5f, 0), 0.3f, 1, 1);
  w.frames(8);
  // Makes sure the first punch is really under way; at rest the second one would prove nothing.
  ASSERT_NE(panel.transform().localScale().x, 2.0f);
  tween::punchScale(panel.transform(), Vec3(0.5f, 0.5f, 0), 0.3f, 1, 1);
  w.frames(20);
  EXPECT_EQ(panel.transform().localScale(), Vec3(2, 2, 2));
}

// The second move takes only 3 frames, while the first had 24 left. Running 40 frames would let a
// surviving first move pull the panel back to its own target.
TEST_F(TweenTest, ANewMoveReplacesTheRunningOne) {
  tween::move(panel.transform(), Vec3(0, 100, 0), 0.5f);
  w.frames(6);
  tween::move(panel.transform(), Vec3(0, -100, 0), 0.05f);  // sent away before it arrived
  w.frames(40);
  expectNear(panel.transform().position(), Vec3(0, -100, 0));
}

// kill() returns how many tweens it ended. Plain, it leaves the object where it stood; with true
// it puts it at the target and runs the completion callback at once, without another step.
TEST_F(TweenTest, KillStopsWhereItIsOrCompletes) {
  tween::move(panel.transform(), Vec3(10, 0, 0), 0.5f);
  w.frames(6);
  float x = panel.transform().position().x;
  EXPECT_EQ(tween::kill(panel), 1);
  w.frames(40);
  EXPECT_EQ(panel.transform().position().x, x);

  bool done = false;
  tween::move(panel.transform(), Vec3(-10, 0, 0), 0.5f).onComplete([&] { done = true; });
  EXPECT_EQ(tween::kill(panel.transform(), true), 1);
  EXPECT_TRUE(done);
  expectNear(panel.transform().position(), Vec3(-10, 0, 0));
}

// The tween leaves the system without running its callback, and its handle can still be asked
// afterwards. The other tween must arrive as if nothing had happened.
TEST_F(TweenTest, TweenOfADestroyedObjectJustStops) {
  GameObject& doomed = w.createObject("doomed");
  bool done = false;
  auto h = tween::move(doomed.transform(), Vec3(5, 0, 0), 0.5f).onComplete([&] { done = true; });
  tween::move(panel.transform(), Vec3(5, 0, 0), 0.5f);
  w.frames(3);
  w.destroy(&doomed);
  w.frames(40);
  EXPECT_FALSE(h.active());
  EXPECT_FALSE(done);
  EXPECT_EQ(w.system<TweenSystem>().count(), 0u);
  expectNear(panel.transform().position(), Vec3(5, 0, 0));
}

// The next tween is started on the same transform from within the callback of the one just
// finished, so ending the first must not take the new one with it. Two moves of 0.1 s fit easily
// into 30 frames.
TEST_F(TweenTest, CompletionCallbackCanChainTheNextTween) {
  tween::move(panel.transform(), Vec3(1, 0, 0), 0.1f).onComplete([&] {
    tween::move(panel.transform(), Vec3(1, 1, 0), 0.1f);
  });
  w.frames(30);
  expectNear(panel.transform().position(), Vec3(1, 1, 0));
}

// Two animations share one object and differ in id and in what they change, so a wrongly started
// `grow` would show in the scale.
TEST_F(TweenTest, RestartByIdReplaysOnlyTheAnimationsWithThatId) {
  auto& slide = panel.addComponent<TweenAnimation>();
  slide.id = "intro";
  slide.from = Vec3(0, -50, 0);
  slide.to = Vec3(0, 0, 0);
  slide.duration = 0.25f;
  auto& grow = panel.addComponent<TweenAnimation>();
  grow.id = "other";
  grow.kind = TweenAnimationKind::Scale;
  grow.from = Vec3(0, 0, 0);
  grow.to = Vec3(1, 1, 1);
  grow.duration = 0.25f;
  grow.autoplay = false;

  w.step(kFrame);  // autoplay starts the slide
  // The step that starts the slide puts the panel at `from` without advancing it.
  EXPECT_EQ(panel.transform().localPosition(), Vec3(0, -50, 0));
  EXPECT_EQ(panel.transform().localScale(), Vec3(1, 1, 1));  // not autoplayed
  w.frames(20);
  expectNear(panel.transform().localPosition(), Vec3(0, 0, 0));

  // Returns how many animations were restarted. The panel is back at `from` at once, before any
  // step; after 5 of the 15 frames that make 0.25 s it must be somewhere on the way.
  EXPECT_EQ(tween::restart(panel, "intro"), 1);
  EXPECT_EQ(panel.transform().localPosition(), Vec3(0, -50, 0));
  EXPECT_EQ(panel.transform().localScale(), Vec3(1, 1, 1));
  w.frames(5);
  float y = panel.transform().localPosition().y;
  EXPECT_GT(y, -50.0f);
  EXPECT_LT(y, 0.0f);
  w.frames(20);
  expectNear(panel.transform().localPosition(), Vec3(0, 0, 0));
  // An id that nobody has restarts nothing and gives 0.
  EXPECT_EQ(tween::restart(panel, "missing"), 0);
}

}  // namespace
}  // namespace engine
